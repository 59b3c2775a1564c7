// The four screen-size resource sets, the one table of them: the game picks one
// by the surface width at start-up (chooseResource) and the art generator draws
// every frame of each set in its pixels. Plain data, so that the build tools can
// read it without linking the game.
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

// From the smallest screen to the largest.
inline constexpr std::array<ResourceSet, 4> kResourceSets = {{
    {"iPhone", 320, 480, 42, 3, 6},
    {"iPhoneHD", 640, 960, 84, 5, 12},
    {"iPad", 768, 1024, 100, 9, 14},
    {"iPadHD", 1536, 2048, 200, 18, 28},
}};
