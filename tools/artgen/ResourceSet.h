// The resource sets the art is drawn for (the game's own table), and the board
// and rack sizes every shipped layout and tile set share.
#pragma once

#include "ResourceSets.h"
// Every board layout the game ships is 15 x 15 squares.
inline constexpr int kBoardSquares = 15;
// Every tile set the game ships has 7 tiles on a full rack.
inline constexpr int kRackTiles = 7;
