// The rule tables of the current game: the rack size and the tile set (from the
// lexicon's ".bag" file) and the board geometry and premium squares (from the
// board style's ".layout" file). Process-wide, replaced at every game set-up.
#pragma once

#include "GameTypes.h"

#include <istream>
#include <string>
#include <vector>

class Rules {
public:
    // ".bag": the rack size on the first significant line, then "<tile> <count> <points>"
    // per tile kind. '#' starts a comment; blank lines are skipped.
    static void readRules(std::istream& in);
    // ".layout": one text line per row, one character per square.
    static void readLayout(std::istream& in);
    // The next significant line (comment cut, not blank), false at the end.
    static bool getLine(std::istream& in, std::string& line);

    static int xsize() { return _xsize; }
    static int ysize() { return _ysize; }
    static int numFields() { return _numFields; }
    static int startPos() { return _startPos; }
    static int maxRackTiles() { return _maxRackTiles; }

    static unsigned frequency(Square s) { return frequencies.empty() ? 0 : frequencies[s]; }
    static unsigned score(Square s) { return scores.empty() ? 0 : scores[s]; }
    static unsigned letterMultiplier(Pos p) { return letterMultipliers[p]; }
    static unsigned wordMultiplier(Pos p) { return wordMultipliers[p]; }

    static Direction right() { return 1; }
    static Direction left() { return -1; }
    static Direction up() { return -_xsize; }
    static Direction down() { return _xsize; }
    static int nbBotLevels() { return 5; }
    static int null() { return 0; }

    // Loads "<base>.bag" and "<layout>.layout" from the assets; false when either
    // cannot be read (the tables are then left as they were).
    static bool loadAssets(const std::string& lexiconBase, const std::string& layoutBase);

    static int _xsize;
    static int _ysize;
    static int _numFields;
    static int _maxRackTiles;
    static int _startPos;
    static std::vector<unsigned> frequencies;
    static std::vector<unsigned> scores;
    static std::vector<unsigned> letterMultipliers;
    static std::vector<unsigned> wordMultipliers;
};
