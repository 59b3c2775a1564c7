// The rack and the board of "lexora-cli moves" judged together: what no game can
// hold is refused, what a study position may hold (words the lexicon lacks,
// tiles away from the start square's group) is only pointed out.
#pragma once

#include "GameTypes.h"

#include <string>
#include <vector>

class Trie;

// The rack argument in upper case: one to Rules::maxRackTiles() tiles, letters or
// '*', no more of a tile than the set has. Prints the one-line reason and gives
// false otherwise.
bool readRack(const std::string& argument, std::string& rack);
// The rack's tiles and the board's together are no more than the set holds;
// prints the reason otherwise.
bool rackFitsBoard(const std::string& argument, const std::string& rack, const Move& board);

// Warnings on a sound board: every word of two or more letters, across and down,
// that `lexicon` (named `lexiconName`) lacks, and the tiles not joined to the
// group on the start square. Each is one line naming `boardName`.
std::vector<std::string> boardWarnings(const Move& board, const Trie& lexicon, const std::string& lexiconName,
                                       const std::string& boardName);
