// Icons: the three flags, the person and computer seat icons, the two layout
// pictures (drawn from the shipped layout files), the help screen's home button
// and the game screen's menu button.
#include "ArtSet.h"
#include "Glyphs.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace {

void flagFrench(cairo_t* cr, double w, double h) {
    const Rgba bands[] = {hex(0x0055a4), hex(0xffffff), hex(0xef4135)};
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, w * i / 3.0, 0, w / 3.0 + (i < 2 ? 0.5 : 0), h);
        setColour(cr, bands[i]);
        cairo_fill(cr);
    }
}

void flagUnitedKingdom(cairo_t* cr, double w, double h) {
    const Rgba blue = hex(0x012169), red = hex(0xc8102e), white = hex(0xffffff);
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, blue);
    cairo_fill(cr);
    const double cx = w / 2, cy = h / 2;
    // White saltire.
    cairo_set_line_width(cr, h / 5);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    setColour(cr, white);
    cairo_stroke(cr);
    // Red saltire, counterchanged: in each quarter the red runs off the diagonal's
    // centre line towards the next corner counter-clockwise, broad white above it
    // next to the hoist.
    struct Arm {
        double qx, qy;           // quarter's origin
        double ex, ey;           // corner the arm runs to
        double towardX, towardY; // side the red moves to
    };
    const Arm arms[] = {
        {0, 0, 0, 0, 0, h},   // top left: towards the bottom left
        {0, cy, 0, h, w, h},  // bottom left: towards the bottom right
        {cx, cy, w, h, w, 0}, // bottom right: towards the top right
        {cx, 0, w, 0, 0, 0},  // top right: towards the top left
    };
    for (const Arm& a : arms) {
        cairo_save(cr);
        cairo_rectangle(cr, a.qx, a.qy, cx, cy);
        cairo_clip(cr);
        const double dx = a.ex - cx, dy = a.ey - cy, len = std::hypot(dx, dy);
        double nx = -dy / len, ny = dx / len;
        // Pick the normal that points to the side the red moves to.
        if ((a.towardX - cx) * nx + (a.towardY - cy) * ny < 0) {
            nx = -nx;
            ny = -ny;
        }
        const double off = h / 30;
        cairo_set_line_width(cr, h / 15);
        cairo_move_to(cr, cx + nx * off - dx, cy + ny * off - dy);
        cairo_line_to(cr, a.ex + nx * off + dx * 0.1, a.ey + ny * off + dy * 0.1);
        setColour(cr, red);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // St George's cross with its white border.
    cairo_rectangle(cr, cx - h / 6, 0, h / 3, h);
    cairo_rectangle(cr, 0, cy - h / 6, w, h / 3);
    setColour(cr, white);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - h / 10, 0, h / 5, h);
    cairo_rectangle(cr, 0, cy - h / 10, w, h / 5);
    setColour(cr, red);
    cairo_fill(cr);
}

void flagUnitedStates(cairo_t* cr, double w, double h) {
    const Rgba red = hex(0xb22234), white = hex(0xffffff), blue = hex(0x3c3b6e);
    for (int i = 0; i < 13; ++i) {
        cairo_rectangle(cr, 0, h * i / 13.0, w, h / 13.0 + 0.5);
        setColour(cr, i % 2 == 0 ? red : white);
        cairo_fill(cr);
    }
    const double cw = w * 0.42, ch = h * 7 / 13.0;
    cairo_rectangle(cr, 0, 0, cw, ch);
    setColour(cr, blue);
    cairo_fill(cr);
    // Fifty stars in nine rows of six and five.
    setColour(cr, white);
    const double sx = cw / 12, sy = ch / 10;
    const double outer = std::min(sx, sy) * 0.85;
    for (int row = 0; row < 9; ++row) {
        const int count = row % 2 == 0 ? 6 : 5;
        for (int k = 0; k < count; ++k) {
            const double x = sx * (row % 2 == 0 ? 1 + 2 * k : 2 + 2 * k);
            const double y = sy * (1 + row);
            starPath(cr, x, y, outer, outer * 0.42, 5);
            cairo_fill(cr);
        }
    }
}

// A flag on a round badge: the design is painted over a `spread` x 1 box (in
// diameters) whose left edge meets the disc's, so a design with its emblem in
// the hoist (the canton of the United States) keeps it in view, then clipped to
// the disc, given a sheen and a thin dark rim, with a soft shadow under it.
void flag(ArtSet& art, const char* name, void (*paint)(cairo_t*, double, double), int size, double spread) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size * 0.46, cx = size / 2.0, cy = size / 2.0 - size * 0.015;
    cairo_arc(cr, cx, cy + size * 0.03, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_translate(cr, cx - r, cy - r);
    paint(cr, 2 * r * spread, 2 * r);
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.18);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, std::max(1.0, size / 24.0));
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_stroke(cr);
    art.add(name, Sheet::Sprites, c);
}

// A round badge holding a white pictogram.
void badgeIcon(ArtSet& art, const char* name, int size, Rgba top, Rgba deep,
               void (*glyph)(cairo_t*, double, double, double)) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0, cy = size / 2.0, r = size * 0.45;
    cairo_arc(cr, cx, cy + size * 0.03, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillVertical(cr, shade(top, 0.15), deep, cy - r, cy + r);
    cairo_set_line_width(cr, std::max(1.0, size / 28.0));
    setColour(cr, hex(0xffffff, 0.55));
    cairo_stroke(cr);
    setColour(cr, hex(0xffffff));
    glyph(cr, cx, cy, size * 0.62);
    art.add(name, Sheet::Sprites, c);
}

// A dark square key with a light pictogram, for the corner buttons.
void keyIcon(ArtSet& art, const char* name, int size, void (*glyph)(cairo_t*, double, double, double)) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double m = size * 0.1, w = size - 2 * m, r = size * 0.2;
    roundedRect(cr, m, m + size * 0.04, w, w, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    roundedRect(cr, m, m, w, w, r);
    fillVertical(cr, hex(0x3a5878), hex(0x233a52), m, m + w);
    cairo_set_line_width(cr, std::max(1.0, size / 36.0));
    setColour(cr, withAlpha(palette::panelGlow, 0.45));
    cairo_stroke(cr);
    setColour(cr, palette::cream);
    glyph(cr, size / 2.0, size / 2.0, w * 0.62);
    art.add(name, Sheet::Sprites, c);
}

Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A small board picture of a layout. What tells the two layouts apart is where
// their triple-word squares lie (the corners and the middles of the edges, or two
// per edge a third of the way in) and what fills the corners (triple word, or
// triple letter), so those are drawn bold at every size: a block 2.6 squares wide
// over each triple-word and each corner square, pushed inside the board at its
// edges, and the star as a gold block in the middle. The other premium squares come
// in as single, softened squares only where a square is at least 3.5 pixels wide;
// below that they would only blur the two patterns into the same speckle.
void layoutIcon(ArtSet& art, const char* name, int size, const std::vector<std::string>& rows) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size * 0.12;
    roundedRect(cr, 0, 0, size, size, r);
    fillVertical(cr, palette::walnutLight, palette::walnutDark, 0, size);
    cairo_new_path(cr);
    const int n = kBoardSquares;
    const double pad = size * 0.07, cell = (size - 2 * pad) / n;
    auto codeAt = [&](int x, int y) {
        return y < static_cast<int>(rows.size()) && x < static_cast<int>(rows[y].size()) ? rows[y][x] : '.';
    };
    const bool detailed = cell >= 3.5;
    if (detailed) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const char code = codeAt(x, y);
                Rgba colour = palette::squarePlain;
                if (code == '#') colour = mix(palette::squareTL, palette::squarePlain, 0.35);
                if (code == '+') colour = mix(palette::squareDL, palette::squarePlain, 0.35);
                if (code == '2') colour = mix(palette::squareDW, palette::squarePlain, 0.35);
                const double inset = cell * 0.08;
                cairo_rectangle(cr, pad + x * cell + inset, pad + y * cell + inset, cell - 2 * inset,
                                cell - 2 * inset);
                setColour(cr, colour);
                cairo_fill(cr);
            }
    } else {
        roundedRect(cr, pad, pad, n * cell, n * cell, cell * 0.5);
        setColour(cr, palette::squarePlain);
        cairo_fill(cr);
    }
    // Bold marks, centred on their square but kept on the board.
    auto block = [&](int x, int y, double side, Rgba colour) {
        const double left = std::clamp(x + 0.5 - side / 2, 0.0, n - side);
        const double top = std::clamp(y + 0.5 - side / 2, 0.0, n - side);
        const double inset = cell * 0.12;
        roundedRect(cr, pad + left * cell + inset, pad + top * cell + inset, side * cell - 2 * inset,
                    side * cell - 2 * inset, cell * 0.35);
        fillVertical(cr, shade(colour, 0.12), shade(colour, -0.12), pad + top * cell,
                     pad + (top + side) * cell);
        cairo_new_path(cr);
    };
    const double bold = 2.6;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const char code = codeAt(x, y);
            const bool corner = (x == 0 || x == n - 1) && (y == 0 || y == n - 1);
            if (code == '3') block(x, y, bold, palette::squareTW);
            if (code == '*') block(x, y, 2.0, palette::gold);
            if (corner && code == '#') block(x, y, bold, palette::squareTL);
            if (corner && code == '2') block(x, y, bold, palette::squareDW);
            if (corner && code == '+') block(x, y, bold, palette::squareDL);
        }
    art.add(name, Sheet::Sprites, c);
}

} // namespace

void drawIconArt(ArtSet& art) {
    const Metrics& m = art.m;

    // Flags: round badges of 60% of the big button's height. The language list and
    // the lexicon button put a flag inside "button_exchange.png" at (button height -
    // flag height) from its left edge, vertically centred, so a round flag always
    // ends one button height from that edge, whatever its size: the lexicon label,
    // centred in the rest, keeps 5/6 of the width (see Metrics). The main menu puts
    // one in the top-right corner, centred one flag size in from the corner.
    const int fs = static_cast<int>(std::lround(0.6 * m.bigButtonHeight));
    flag(art, "flag_french.png", flagFrench, fs, 1.0);
    flag(art, "flag_uk.png", flagUnitedKingdom, fs, 1.0);
    flag(art, "flag_us.png", flagUnitedStates, fs, 1.25);

    // Seat type: 11% of the width, square; a row starts a quarter icon in and the
    // caption follows a quarter icon after it, leaving room for the name button.
    const int is = static_cast<int>(std::lround(0.11 * m.W));
    badgeIcon(art, "human_icon.png", is, palette::blue, palette::blueDeep, glyphPerson);
    badgeIcon(art, "computer_icon.png", is, hex(0x8a6ad0), hex(0x5a3f9c), glyphComputer);

    // Layout pictures: 90% of the big button's height, square; the layout button and
    // list carry one at (button height - picture height) from their left edge.
    const int ls = static_cast<int>(std::lround(0.9 * m.bigButtonHeight));
    layoutIcon(art, "layout_classic_icon.png", ls, art.classicLayout);
    layoutIcon(art, "layout_original_icon.png", ls, art.originalLayout);

    // "home_icon.png": 10% of the width, square, hung a tenth of itself in from the
    // help screen's top-left corner; it stays clear of the centred title.
    keyIcon(art, "home_icon.png", static_cast<int>(std::lround(0.10 * m.W)), glyphHome);
    // "menu_button.png": cornerSize square, the game screen's top-left corner, left of
    // the score table (see Metrics), inside the header third.
    keyIcon(art, "menu_button.png", m.cornerSize, glyphMenu);
}
