/*
 * Paints one raised tile in layers: a soft shadow, a full-size body in the edge colour, then a
 * face shorter by `lip`, which leaves the body showing along the bottom. Coordinates are relative
 * to the tile's centre, and the caller's transform is restored.
 */
#include "LogoTile.h"

#include "Palette.h"

void logoTile(cairo_t* cr, const Fonts& fonts, double cx, double cy, double t, double angle,
              const std::string& letter, const std::string& points) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double r = t * 0.14, lip = t * 0.08;
    softShadow(cr, -t / 2, -t / 2 + t * 0.05, t, t, r, t * 0.08, 0.45);
    roundedRect(cr, -t / 2, -t / 2, t, t, r);
    fillVertical(cr, palette::tileEdge, shade(palette::tileEdge, -0.4), -t / 2, t / 2);
    cairo_new_path(cr);
    roundedRect(cr, -t / 2, -t / 2, t, t - lip, r);
    fillVertical(cr, hex(0xfffaec), palette::tileFace, -t / 2, t / 2 - lip);
    cairo_new_path(cr);
    centredText(cr, fonts.bold, t * 0.62, letter, -t * 0.03, -lip / 2, hex(0x2a1a0c));
    centredText(cr, fonts.regular, t * 0.22, points, t * 0.33, t * 0.27, hex(0x2a1a0c));
    cairo_restore(cr);
}
