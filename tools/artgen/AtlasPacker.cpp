// Shelf packing; see AtlasPacker.h.
#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
PackResult packAtWidth(const std::vector<PackedRect>& sizes, const std::vector<size_t>& order, int width,
                       int gap) {
    PackResult result;
    result.rects = sizes;
    int x = gap, y = gap, shelfHeight = 0, usedWidth = 0;
    for (size_t i : order) {
        PackedRect& r = result.rects[i];
        if (x > gap && x + r.w + gap > width) {
            x = gap;
            y += shelfHeight + gap;
            shelfHeight = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w + gap;
        usedWidth = std::max(usedWidth, x);
        shelfHeight = std::max(shelfHeight, r.h);
    }
    result.width = usedWidth;
    result.height = y + shelfHeight + gap;
    return result;
}
} // namespace

PackResult packFrames(const std::vector<PackedRect>& sizes, int gap) {
    if (sizes.empty()) return {};
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });

    // Shelves at a range of sheet widths, from the widest frame to all frames in one
    // row; keep the sheet with the shortest longer side (textures have a maximum
    // side), the smaller one on a tie.
    int widest = 0, total = gap;
    for (const PackedRect& s : sizes) {
        widest = std::max(widest, s.w);
        total += s.w + gap;
    }
    const int narrow = widest + 2 * gap;
    PackResult best;
    long long bestArea = -1;
    const int tries = 32;
    for (int t = 0; t <= tries; ++t) {
        const int width = narrow + static_cast<int>((static_cast<long long>(total - narrow) * t) / tries);
        PackResult r = packAtWidth(sizes, order, width, gap);
        const long long area = static_cast<long long>(r.width) * r.height;
        const int side = std::max(r.width, r.height), bestSide = std::max(best.width, best.height);
        if (bestArea < 0 || side < bestSide || (side == bestSide && area < bestArea)) {
            best = std::move(r);
            bestArea = area;
        }
    }
    return best;
}
