// Every legal placement of a rack on a position, found the slow and obvious way:
// every line, every span, every word of the span's length that fits the letters
// already there, every way of laying the missing letters from the rack (real
// tiles and blanks), every cross word looked up in a plain set of words. It
// shares nothing with the computer player's search, so the two can check each
// other. Scores follow a person's rules: each word formed counts its letters
// (old tiles at face value, blanks nothing, letter premiums under new tiles
// only) times the word premiums of its new tiles; 50 more for a full rack.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// A position as text: Rules::ysize() rows of Rules::xsize() characters, '.' an
// empty square, an upper-case letter a tile, a lower-case letter a blank.
typedef std::vector<std::string> BoardText;

// One placement, named by its tiles in ascending position: "112:A 113:b" (a blank
// in lower case).
typedef std::string PlacementKey;

struct BruteForceResult {
    std::map<PlacementKey, int> scores;
    // Placements seen along both lines (one tile making two words) whose two
    // scores differed: always empty unless the scoring is broken.
    std::set<PlacementKey> inconsistent;
};

BruteForceResult bruteForceMoves(const BoardText& board, const std::string& rack,
                                 const std::set<std::string>& words);
