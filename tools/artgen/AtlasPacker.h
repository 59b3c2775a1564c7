// Packs frames into one sprite sheet: shelves of frames sorted by height, with a
// gap around every frame so texture sampling never picks up a neighbour's pixels.
#pragma once

#include <vector>

struct PackedRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackResult {
    int width = 0, height = 0;
    std::vector<PackedRect> rects; // same order as the input sizes
};

// Sizes are (w, h) pairs; `gap` pixels of transparent space separate frames and edges.
PackResult packFrames(const std::vector<PackedRect>& sizes, int gap);
