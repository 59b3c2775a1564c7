// The board file of "lexora-cli moves": Rules::ysize() lines of Rules::xsize()
// characters; '.' an empty square, an upper-case letter a tile, a lower-case
// letter a blank standing for that letter. A study position, so it may hold
// words the lexicon lacks, but never more tiles than the set has.
#pragma once

#include "BoardModel.h"
#include "GameTypes.h"

#include <string>

// More than any board file holds (15 lines of 15 squares with CRLF ends and
// trailing empty lines); reading stops there, so a device or an endless pipe
// given as the board is refused at once instead of read without end.
constexpr size_t MAX_BOARD_FILE_BYTES = 4096;

// The bytes of the board file at `path` ("-" for the standard input), at most
// MAX_BOARD_FILE_BYTES; false with the reason (missing, a directory, not
// permitted, too long) in `error`.
bool readBoardFile(const std::string& path, std::string& text, std::string& error);

// Parses the text read from `name` into one Move of its tiles (empty for an empty
// board) and checks the tiles against the set; false with "NAME:LINE:COLUMN:
// reason" in `error`. The rule tables must be loaded.
bool parseBoard(const std::string& text, const std::string& name, Move& tiles, std::string& error);

// The board in that format, one line per row, each ended by '\n': what `play`
// shows a person before their turn, so that it can be given to `moves`.
std::string boardFileText(const BoardModel& board);

// A byte as a message shows it: 'Q', or \x01 when it cannot be printed.
std::string shownChar(char c);
