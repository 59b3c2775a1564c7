// The board: its walnut border, the plain and premium squares, the ivory tile, the
// empty rack slot and the rack bar. Squares and tiles carry no text: the board puts
// the premium names and the tile letter and points on them as labels.
#include "ArtSet.h"
#include "Palette.h"

#include <cmath>
#include <cstdint>

namespace {

// Deterministic grain so every build draws the same wood.
struct Grain {
    std::uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

void woodGrain(cairo_t* cr, double x, double y, double w, double h, double lineWidth, std::uint32_t seed) {
    Grain g{seed};
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const int lines = static_cast<int>(h / (lineWidth * 3)) + 2;
    cairo_set_line_width(cr, lineWidth);
    for (int i = 0; i < lines; ++i) {
        const double ly = y + h * (i + g.next() * 0.8) / lines;
        const double amp = lineWidth * (1 + 3 * g.next());
        const double phase = g.next() * 6.28;
        cairo_move_to(cr, x, ly);
        for (int s = 1; s <= 8; ++s) {
            const double sx = x + w * s / 8.0;
            cairo_line_to(cr, sx, ly + amp * std::sin(phase + s * 0.9));
        }
        const bool dark = g.next() < 0.6;
        cairo_set_source_rgba(cr, dark ? 0.2 : 1.0, dark ? 0.1 : 0.85, dark ? 0.05 : 0.6,
                              0.05 + 0.05 * g.next());
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// One board square: a rounded cell inset by `gap` on every side so the dark groove
// of the border shows between neighbours.
void squareFace(cairo_t* cr, int S, Rgba colour, bool premium) {
    const double gap = std::max(1.0, std::round(S / 21.0));
    const double x = gap / 2, w = S - gap, r = S * 0.12;
    roundedRect(cr, x, x, w, w, r);
    fillVertical(cr, shade(colour, premium ? 0.10 : 0.08), shade(colour, premium ? -0.12 : -0.06), x, x + w);
    cairo_new_path(cr);
    // Inner bevel: light along the top, shade along the bottom.
    cairo_set_line_width(cr, std::max(1.0, S / 28.0));
    roundedRect(cr, x + S / 40.0, x + S / 40.0, w - S / 20.0, w - S / 20.0, r * 0.8);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, x, 0, x + w);
    cairo_pattern_add_color_stop_rgba(bevel, 0, 1, 1, 1, premium ? 0.35 : 0.45);
    cairo_pattern_add_color_stop_rgba(bevel, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(bevel, 1, 0, 0, 0, 0.18);
    cairo_set_source(cr, bevel);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);
}

// Premium squares get a quiet motif at their corners that stays clear of the label
// in the middle: one dot at each corner for double, two for triple.
void premiumCorners(cairo_t* cr, int S, int count) {
    const double gap = std::max(1.0, std::round(S / 21.0));
    const double d = S * 0.075;
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    for (int corner = 0; corner < 4; ++corner) {
        const double cx = corner % 2 == 0 ? gap / 2 + S * 0.17 : S - gap / 2 - S * 0.17;
        const double cy = corner / 2 == 0 ? gap / 2 + S * 0.17 : S - gap / 2 - S * 0.17;
        for (int k = 0; k < count; ++k) {
            const double off = (k - (count - 1) / 2.0) * d * 1.5;
            const bool horizontal = corner / 2 == 0;
            cairo_arc(cr, cx + (horizontal ? off : 0), cy + (horizontal ? 0 : off), d / 2, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

} // namespace

void drawBoardArt(ArtSet& art) {
    const Metrics& m = art.m;
    const int S = m.S;

    // "border.png": W x W, the full window width, top-left anchored with one free
    // third above it. The half-scale board (15 squares of S/2) starts boardMargin in
    // from its lower-left corner: 15 x S/2 + 2 x boardMargin is exactly W in three
    // sets; on "iPhone" (315 + 6 = 321) the right and top margins lose one pixel.
    {
        const int W = m.W;
        Canvas c(W, W);
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, W, W);
        cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, W, W);
        cairo_pattern_add_color_stop_rgb(wood, 0, palette::walnutLight.r, palette::walnutLight.g,
                                         palette::walnutLight.b);
        cairo_pattern_add_color_stop_rgb(wood, 1, palette::walnutDark.r, palette::walnutDark.g,
                                         palette::walnutDark.b);
        cairo_set_source(cr, wood);
        cairo_fill(cr);
        cairo_pattern_destroy(wood);
        woodGrain(cr, 0, 0, W, W, std::max(1.0, W / 320.0), 7u);
        // Outer lip: light along the top edge, dark along the bottom edge.
        const double lip = std::max(1.0, W / 320.0);
        cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.35);
        cairo_rectangle(cr, 0, 0, W, lip);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_rectangle(cr, 0, W - lip, W, lip);
        cairo_fill(cr);
        // The playing field: a dark groove under the squares, so the gaps read as lines.
        const double field = kBoardSquares * S / 2.0;
        const double fx = m.M, fy = W - m.M - field;
        cairo_rectangle(cr, fx, fy, field, field);
        setColour(cr, palette::groove);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_set_line_width(cr, lip);
        cairo_rectangle(cr, fx - lip / 2, fy - lip / 2, field + lip, field + lip);
        cairo_stroke(cr);
        art.add("border.png", Sheet::Background2, c);
    }

    // Squares: S x S, one board square; the board lays them edge to edge.
    struct SquareKind {
        const char* name;
        Rgba colour;
        int corners; // 0: plain, 2: double, 3: triple
    };
    const SquareKind kinds[] = {
        {"square.png", palette::squarePlain, 0}, {"square_DL.png", palette::squareDL, 2},
        {"square_TL.png", palette::squareTL, 3}, {"square_DW.png", palette::squareDW, 2},
        {"square_TW.png", palette::squareTW, 3},
    };
    for (const SquareKind& k : kinds) {
        Canvas c(S, S);
        squareFace(c.cr(), S, k.colour, k.corners > 0);
        if (k.corners == 3) premiumCorners(c.cr(), S, 2);
        if (k.corners == 2) premiumCorners(c.cr(), S, 1);
        art.add(k.name, Sheet::Sprites, c);
    }
    // "square_star.png": S x S, the start square; a double word, so its colour, with
    // the star in place of a label.
    {
        Canvas c(S, S);
        cairo_t* cr = c.cr();
        squareFace(cr, S, palette::squareDW, true);
        starPath(cr, S / 2.0, S / 2.0 + S * 0.02, S * 0.34, S * 0.15, 5);
        fillVertical(cr, hex(0xfff1c4), palette::gold, S * 0.16, S * 0.86);
        cairo_set_line_width(cr, std::max(1.0, S / 42.0));
        setColour(cr, withAlpha(palette::goldDeep, 0.9));
        cairo_stroke(cr);
        art.add("square_star.png", Sheet::Sprites, c);
    }

    // "tiles.png": S x S, the size of one square, so a tile covers its square; the
    // rack scales it to its bar. Blank face: the letter (30/40 of the width) sits in
    // the middle and the points (10/40) at the bottom right, both as labels.
    {
        Canvas c(S, S);
        cairo_t* cr = c.cr();
        const double inset = std::max(1.0, std::round(S / 42.0));
        const double x = inset, w = S - 2 * inset, r = S * 0.13;
        const double lip = S * 0.07; // the tile's thickness, seen at its lower edge
        roundedRect(cr, x, x, w, w, r);
        fillVertical(cr, palette::tileEdge, shade(palette::tileEdge, -0.35), x, x + w);
        cairo_new_path(cr);
        roundedRect(cr, x, x, w, w - lip, r);
        fillVertical(cr, hex(0xfffaec), palette::tileFace, x, x + w - lip);
        cairo_new_path(cr);
        // A soft sheen across the upper half of the face.
        roundedRect(cr, x + S * 0.05, x + S * 0.04, w - S * 0.1, (w - lip) * 0.45, r * 0.8);
        fillVertical(cr, hex(0xffffff, 0.55), hex(0xffffff, 0.0), x, x + (w - lip) * 0.5);
        cairo_new_path(cr);
        cairo_set_line_width(cr, std::max(1.0, S / 60.0));
        roundedRect(cr, x + 0.5, x + 0.5, w - 1, w - 1, r);
        cairo_set_source_rgba(cr, 0.35, 0.22, 0.08, 0.55);
        cairo_stroke(cr);
        art.add("tiles.png", Sheet::Sprites, c);
    }

    // "blank.png": S x S like a tile (the rack scales both alike): the empty slot, a
    // faint hollow in the rack where a tile will stand.
    {
        Canvas c(S, S);
        cairo_t* cr = c.cr();
        const double x = S * 0.08, w = S * 0.84, r = S * 0.13;
        roundedRect(cr, x, x, w, w, r);
        fillVertical(cr, hex(0x000000, 0.30), hex(0x000000, 0.12), x, x + w);
        cairo_new_path(cr);
        cairo_set_line_width(cr, std::max(1.0, S / 42.0));
        roundedRect(cr, x, x, w, w, r);
        cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.18);
        cairo_stroke(cr);
        art.blank = c.take();
    }

    // "rack.png": as wide as the window; centred on the middle of the rack third.
    // Height = the free third, but low enough that seven tiles (height - rackTileMargin
    // each, square) stand side by side in the seven equal slots with a tenth of a
    // slot between them: height <= 0.9 x W / 7 + rackTileMargin. The lowest
    // rackTileMargin pixels are the ledge the tiles stand on.
    {
        const int W = m.W;
        const int h = std::min(static_cast<int>(m.freeThird), static_cast<int>(0.9 * W / kRackTiles) + m.R);
        Canvas c(W, h);
        cairo_t* cr = c.cr();
        const double r = h * 0.18;
        roundedRect(cr, 0, 0, W, h + r, r); // rounded top corners only
        fillVertical(cr, shade(palette::walnutDark, -0.25), shade(palette::walnutDark, -0.05), 0, h);
        cairo_new_path(cr);
        woodGrain(cr, 0, 0, W, h - m.R, std::max(1.0, W / 400.0), 3u);
        // Slot dividers: faint vertical shadows between the seven cells.
        for (int i = 1; i < kRackTiles; ++i) {
            const double sx = static_cast<double>(W) * i / kRackTiles;
            cairo_rectangle(cr, sx - 0.5, h * 0.12, 1, h - m.R - h * 0.12);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
            cairo_fill(cr);
        }
        // Ledge.
        const double ly = h - m.R;
        cairo_rectangle(cr, 0, ly, W, m.R);
        fillVertical(cr, palette::walnutLight, palette::walnutDark, ly, h);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, ly, W, std::max(1.0, m.R / 5.0));
        cairo_set_source_rgba(cr, 1, 0.88, 0.65, 0.5);
        cairo_fill(cr);
        // Top lip.
        roundedRect(cr, 0, 0, W, std::max(1.0, h / 30.0) + r, r);
        cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.12);
        cairo_fill(cr);
        art.add("rack.png", Sheet::Background2, c);
    }
}
