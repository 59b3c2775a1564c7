// What `lexora-cli play` shows a person at a terminal (its standard input is a
// terminal) in place of the machine format that scripts read from a pipe: the
// report's lines in words, without the other seats' racks, and before each of the
// person's turns the board with row numbers and column letters, the premium
// squares, the last move, the scores, the bag and a prompt.
#pragma once

#include <string>

class GameScene;

// How a move is typed, for `help` at the prompt and `lexora-cli help play`.
extern const char* const PLAY_MOVE_HELP;

// A line of the machine format (PlayReport.h) as a person reads it.
std::string personLine(const std::string& machineLine);

// The position before the waiting person's turn, ending with the prompt (no newline).
std::string personPosition(GameScene& game);
