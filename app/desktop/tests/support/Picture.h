// A picture read back from the X server: 0xRRGGBB pixels, row by row from the
// top, in window pixels (x right, y down as X counts them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    PixelRect whole() const { return {0, 0, width, height}; }
    // The rectangle cut to the picture.
    PixelRect clip(PixelRect r) const;

    // The share (0 to 1) of the rectangle's pixels whose colour differs from
    // `other`'s by more than `tolerance` in some channel; 1 when the sizes differ.
    double differenceFrom(const Picture& other, PixelRect r, int tolerance = 24) const;
    // The share of the rectangle's pixels within `tolerance` of `rgb` in every channel.
    double shareNear(uint32_t rgb, PixelRect r, int tolerance = 40) const;
    // The average colour of the rectangle.
    uint32_t meanColour(PixelRect r) const;

    // Half the size, each pixel the mean of four (pictures for the README).
    Picture halved() const;
    // Writes a PNG file (failures keep pictures for a person to look at).
    bool savePng(const std::string& path) const;
};
