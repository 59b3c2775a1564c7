// The tiles a person has not seen: the whole set of the rules, less the tiles
// on the board (a blank there counts as a blank) and less the person's own rack.
// What is left lies in the bag or on the other racks, and nobody's rack is told
// apart from the bag: it is what that person may know.
#pragma once

#include "BoardModel.h"
#include "GameTypes.h"

#include <map>
#include <string>

// Counts by tile ('A'..'Z', '*' for a blank), kinds with none left omitted.
std::map<Square, int> unseenTiles(const BoardModel& board, const std::string& rack);
