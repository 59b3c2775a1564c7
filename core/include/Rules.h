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

    static int xsize() { return tables.xsize; }
    static int ysize() { return tables.ysize; }
    static int numFields() { return tables.numFields; }
    static int startPos() { return tables.startPos; }
    static int maxRackTiles() { return tables.maxRackTiles; }
    // Added to a move that lays every tile of a full rack (whatever the rack's size).
    static int fullRackBonus() { return 50; }

    static unsigned frequency(Square s) { return tables.frequencies.empty() ? 0 : tables.frequencies[s]; }
    static unsigned score(Square s) { return tables.scores.empty() ? 0 : tables.scores[s]; }
    static unsigned letterMultiplier(Pos p) { return tables.letterMultipliers[p]; }
    static unsigned wordMultiplier(Pos p) { return tables.wordMultipliers[p]; }

    static Direction right() { return 1; }
    static Direction left() { return -1; }
    static Direction up() { return -_xsize; }
    static Direction down() { return _xsize; }
    static int nbBotLevels() { return 5; }
    static int null() { return 0; }

    // What a file must be for a game to be played with it. The readers above take
    // any text; these say why a text is refused, as "NAME:LINE: reason" (empty when
    // it is sound): a rack of 1 to 15 tiles, tiles A-Z and '*' with 0 to 1000 of a
    // kind worth 0 to 1000 points, at least one tile; a board of 15 rows of 15
    // squares from ". # + 2 3 *" with exactly one start square '*'.
    static std::string rulesProblem(const std::string& text, const std::string& name);
    static std::string layoutProblem(const std::string& text, const std::string& name);
    static constexpr int MIN_RACK_TILES = 1;
    static constexpr int MAX_RACK_TILES = 15;
    static constexpr int MAX_TILES_OF_A_KIND = 1000;
    static constexpr int MAX_TILE_POINTS = 1000;
    static constexpr int BOARD_SIZE = 15;

    // Loads "<base>.bag" and "<layout>.layout" from the assets. False when either
    // is missing, unreadable or refused by the checks above; the tables are then
    // left as they were and `error` (when given) names the file and the fault.
    static bool loadAssets(const std::string& lexiconBase, const std::string& layoutBase,
                           std::string* error = nullptr);

    // Every table of the rules as one value: whoever loads other rules for a while
    // (the saved-game check) keeps a copy and puts it back, and a table added here
    // is kept with the others.
    struct Tables {
        int xsize = 0;
        int ysize = 0;
        int numFields = 0;
        int maxRackTiles = 0;
        int startPos = 0;
        std::vector<unsigned> frequencies;
        std::vector<unsigned> scores;
        std::vector<unsigned> letterMultipliers;
        std::vector<unsigned> wordMultipliers;
    };
    static Tables snapshot() { return tables; }
    static void restore(const Tables& saved) { tables = saved; }

    // The readers' names for the fields of `tables`.
    static int& _xsize;
    static int& _ysize;
    static int& _numFields;
    static int& _maxRackTiles;
    static int& _startPos;
    static std::vector<unsigned>& frequencies;
    static std::vector<unsigned>& scores;
    static std::vector<unsigned>& letterMultipliers;
    static std::vector<unsigned>& wordMultipliers;

  private:
    static Tables tables;
};
