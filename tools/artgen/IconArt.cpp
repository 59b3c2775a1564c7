// Icons: the three flags, the person and computer seat icons, the two layout
// pictures (drawn from the shipped layout files), the help screen's home button
// and the game screen's menu button.
#include "ArtSet.h"
#include "Glyphs.h"
#include "Palette.h"

#include <cmath>

namespace {

void flagFinish(cairo_t* cr, double w, double h, double r) {
    // Sheen and outline common to the three flags.
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.15);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, std::max(1.0, h / 30.0));
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_stroke(cr);
}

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

void flag(ArtSet& art, const char* name, void (*paint)(cairo_t*, double, double), int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double r = h * 0.1;
    cairo_save(cr);
    roundedRect(cr, 0, 0, w, h, r);
    cairo_clip(cr);
    paint(cr, w, h);
    cairo_restore(cr);
    flagFinish(cr, w, h, r);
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

// A small board picture: the layout's premium squares in the board's colours.
void layoutIcon(ArtSet& art, const char* name, int size, const std::vector<std::string>& rows) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size * 0.12;
    roundedRect(cr, 0, 0, size, size, r);
    fillVertical(cr, palette::walnutLight, palette::walnutDark, 0, size);
    cairo_new_path(cr);
    const int n = kBoardSquares;
    const double pad = size * 0.07, cell = (size - 2 * pad) / n;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const char code =
                y < static_cast<int>(rows.size()) && x < static_cast<int>(rows[y].size()) ? rows[y][x] : '.';
            Rgba colour = palette::squarePlain;
            if (code == '#') colour = palette::squareTL;
            if (code == '+') colour = palette::squareDL;
            if (code == '3') colour = palette::squareTW;
            if (code == '2') colour = palette::squareDW;
            if (code == '*') colour = palette::gold;
            const double inset = cell * 0.08;
            cairo_rectangle(cr, pad + x * cell + inset, pad + y * cell + inset, cell - 2 * inset,
                            cell - 2 * inset);
            setColour(cr, colour);
            cairo_fill(cr);
        }
    }
    art.add(name, Sheet::Sprites, c);
}

} // namespace

void drawIconArt(ArtSet& art) {
    const Metrics& m = art.m;

    // Flags: half the big button's height, 3:2. The language list and the lexicon
    // button put a flag inside "button_exchange.png" at (button height - flag height)
    // from its left edge, vertically centred; the main menu puts one in the top-right
    // corner, centred one flag size in from the corner.
    const int fh = static_cast<int>(std::lround(0.5 * m.bigButtonHeight));
    const int fw = static_cast<int>(std::lround(1.5 * fh));
    flag(art, "flag_french.png", flagFrench, fw, fh);
    flag(art, "flag_uk.png", flagUnitedKingdom, fw, fh);
    flag(art, "flag_us.png", flagUnitedStates, fw, fh);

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
