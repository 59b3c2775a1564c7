// A person's turn of `lexora-cli play`, typed at the terminal. The tool shows the
// board (the board-file format of `moves`) and `rack NAME LETTERS`, then reads one
// line and plays it through the game screen as a person's hands would: the rack's
// tiles laid on the board by the drop a drag ends in, a blank's letter typed into
// the joker popup, then the play, pass or exchange button and its popup.
//   COORD WORD        the whole word as `moves` writes it ("8H CAT", "H8 cAT": a
//                     blank laid now in lower case), old tiles included
//                     or "?X" for a blank standing for X ("8H C?AT")
//   pass | exchange LETTERS (blanks as '*') | quit | end of input (leave; the game
//                     stays saved) | help (how to type a move; the turn is asked again)
// A move the game refuses prints "refused MESSAGE" with the popup's message; a line
// that cannot be laid prints "refused REASON"; the turn is then asked again.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

class GameScene;

class TerminalPerson {
  public:
    // `forPerson`: the input is a terminal, and the position is shown as PersonView
    // writes it; else in the board-file format above.
    TerminalPerson(FILE* in, FILE* out, bool forPerson = false) : in(in), out(out), forPerson(forPerson) {}

    // Whether the game waits for a person now (their turn, no popup open).
    static bool isWaiting(GameScene& game);
    // Plays the waiting person's turn; false when the person leaves instead.
    bool playTurn(GameScene& game);

  private:
    enum class Outcome { Played, Refused, Left };
    Outcome playLine(GameScene& game, const std::string& line);
    Outcome layWord(GameScene& game, const std::string& coord, const std::string& word);
    Outcome exchange(GameScene& game, const std::string& letters);
    Outcome pass(GameScene& game);
    Outcome refused(const std::string& reason);
    void showPosition(GameScene& game);
    std::optional<std::string> readLine();

    FILE* in;
    FILE* out;
    bool forPerson;
};
