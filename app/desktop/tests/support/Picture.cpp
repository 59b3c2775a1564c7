/*
 * Measures, shrinks and saves pictures of 0xRRGGBB pixels. The methods that take a rectangle pass
 * it through clip() first, because at() does not check its coordinates. Colours are compared
 * channel by channel through near(), never as whole numbers.
 */
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>

namespace {

int channel(uint32_t rgb, int shift) {
    return int((rgb >> shift) & 0xFF);
}

// The tolerance is inclusive and holds for each channel: with 24, 0x101010 is near 0x282828 (16
// against 40) but not 0x292929.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance) return false;
    return true;
}

} // namespace

PixelRect Picture::clip(PixelRect r) const {
    // Both edges are clamped before the size is taken: in a picture 100 wide, x = -10 with width
    // 30 becomes x = 0 with width 20. A rectangle wholly outside ends up with no area.
    int x0 = std::clamp(r.x, 0, width), y0 = std::clamp(r.y, 0, height);
    int x1 = std::clamp(r.x + r.width, 0, width), y1 = std::clamp(r.y + r.height, 0, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

double Picture::differenceFrom(const Picture& other, PixelRect r, int tolerance) const {
    if (width != other.width || height != other.height) return 1;
    r = clip(r);
    // No pixels means no difference, and the division below needs a count above zero.
    if (r.width <= 0 || r.height <= 0) return 0;
    long differing = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (!near(at(x, y), other.at(x, y), tolerance)) ++differing;
    return double(differing) / (double(r.width) * r.height);
}

double Picture::shareNear(uint32_t rgb, PixelRect r, int tolerance) const {
    r = clip(r);
    if (r.width <= 0 || r.height <= 0) return 0;
    long close = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (near(at(x, y), rgb, tolerance)) ++close;
    return double(close) / (double(r.width) * r.height);
}

uint32_t Picture::meanColour(PixelRect r) const {
    r = clip(r);
    if (r.width <= 0 || r.height <= 0) return 0;
    // Red, green and blue in that order: 16 - 8 * c gives the shifts 16, 8 and 0.
    double sum[3] = {0, 0, 0};
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += channel(at(x, y), 16 - 8 * c);
    double n = double(r.width) * r.height;
    return (uint32_t(sum[0] / n) << 16) | (uint32_t(sum[1] / n) << 8) | uint32_t(sum[2] / n);
}

bool Picture::savePng(const std::string& path) const {
    if (empty()) return false;
    std::vector<uint32_t> argb(pixels.size());
    // The pixels carry no alpha, so the copy is made opaque for the PNG.
    for (size_t i = 0; i < pixels.size(); ++i)
        argb[i] = pixels[i] | 0xFF000000u;
    // The surface borrows argb's memory, so the vector must outlive it. The pitch is in bytes,
    // four to a pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

Picture Picture::halved() const {
    Picture h;
    // Rounding down drops an odd last column or row and keeps 2 * x + 1 inside: a width of 5 gives
    // 2 and reads columns 0 to 3.
    h.width = width / 2;
    h.height = height / 2;
    h.pixels.resize(size_t(h.width) * size_t(h.height));
    for (int y = 0; y < h.height; ++y)
        for (int x = 0; x < h.width; ++x) {
            uint32_t sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += uint32_t(channel(at(2 * x + dx, 2 * y + dy), 16 - 8 * c));
            h.pixels[size_t(y) * size_t(h.width) + size_t(x)] =
                ((sum[0] / 4) << 16) | ((sum[1] / 4) << 8) | (sum[2] / 4);
        }
    return h;
}
