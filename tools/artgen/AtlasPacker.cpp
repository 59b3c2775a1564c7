// Shelf packing; see AtlasPacker.h.
#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

PackResult packFrames(const std::vector<PackedRect>& sizes, int gap) {
    PackResult result;
    result.rects = sizes;
    if (sizes.empty()) return result;

    // Aim for a roughly square sheet, never narrower than the widest frame.
    double area = 0;
    int widest = 0;
    for (const PackedRect& s : sizes) {
        area += static_cast<double>(s.w + gap) * (s.h + gap);
        widest = std::max(widest, s.w);
    }
    const int width = std::max(widest + 2 * gap, static_cast<int>(std::ceil(std::sqrt(area) * 1.1)));

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });

    int x = gap, y = gap, shelfHeight = 0, usedWidth = 0;
    for (size_t i : order) {
        PackedRect& r = result.rects[i];
        if (x + r.w + gap > width) {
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
