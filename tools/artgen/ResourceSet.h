// The four screen-size resource sets the art is drawn for. The game picks one by
// the surface width at start-up and maps the set's width onto the window width, so
// every frame is sized in pixels of its set against the set's nominal size.
#pragma once

#include <array>

struct ResourceSet {
    const char* directory; // asset directory of the set
    int width;             // nominal portrait width in pixels
    int height;            // nominal portrait height in pixels
    int squareSize;        // side of one board square
    int boardMargin;       // border edge to the first square of the half-scale board
    int rackTileMargin;    // rack bar bottom to the bottom edge of the rack tiles
};

inline constexpr std::array<ResourceSet, 4> kResourceSets = {{
    {"iPhone", 320, 480, 42, 3, 6},
    {"iPhoneHD", 640, 960, 84, 5, 12},
    {"iPad", 768, 1024, 100, 9, 14},
    {"iPadHD", 1536, 2048, 200, 18, 28},
}};

// Every board layout the game ships is 15 x 15 squares.
inline constexpr int kBoardSquares = 15;
// Every tile set the game ships has 7 tiles on a full rack.
inline constexpr int kRackTiles = 7;
