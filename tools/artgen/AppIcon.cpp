/*
 * Loads the fonts once, then draws the same plate and tile at each requested size and writes each
 * drawing as its own PNG, so no size is scaled from another.
 */
#include "AppIcon.h"

#include "AtlasWriter.h"
#include "LogoTile.h"
#include "Palette.h"

#include <algorithm>

namespace {

void drawIcon(cairo_t* cr, const Fonts& fonts, int size) {
    const double s = size;
    // A plate with a margin, as icon themes expect, so the icon does not look
    // larger than its neighbours in a menu.
    const double margin = s * 0.06, r = s * 0.2;
    roundedRect(cr, margin, margin, s - 2 * margin, s - 2 * margin, r);
    // fillVertical leaves the path in place, so the stroke below outlines this same plate.
    fillVertical(cr, palette::panelTop, palette::nightBottom, margin, s - margin);
    cairo_set_line_width(cr, std::max(1.0, s * 0.025));
    setColour(cr, palette::gold);
    cairo_stroke(cr);
    logoTile(cr, fonts, s / 2, s * 0.48, s * 0.58, -0.08, "L", "1");
}

} // namespace

bool writeAppIcons(const std::string& regularFont, const std::string& boldFont, const std::vector<int>& sizes,
                   const std::string& directory) {
    Fonts fonts;
    if (!loadFonts(regularFont, boldFont, fonts)) return false;
    bool ok = true;
    for (int size : sizes) {
        Canvas canvas(size, size);
        drawIcon(canvas.cr(), fonts, size);
        cairo_surface_t* surface = canvas.take();
        // writePng stands before && so that it still runs after an earlier size has failed; ok
        // then stays false.
        ok = writePng(surface, directory + "/lexora-" + std::to_string(size) + ".png") && ok;
        cairo_surface_destroy(surface);
    }
    releaseFonts(fonts);
    return ok;
}
