// Buttons: the text buttons of the menus and popups (the game writes their labels
// on them), the five picture buttons of the game's menu bar in their normal, pushed
// and disabled looks, and the small controls of the set-up screen.
#include "ArtSet.h"
#include "Glyphs.h"
#include "Palette.h"

#include <cmath>

namespace {

enum class Look { Raised, Pushed, Flat };

// Where a button's face lies in its frame.
struct Face {
    double x, y, w, h;
};

// A rounded button face of the whole canvas: a coloured face standing on a darker
// lip (raised), sunk onto it (pushed) or flat and grey (disabled). The screens
// centre every label on the frame, so the raised face is laid out round the frame's
// middle: a hair of margin above it (3% of the height), the lip (4%) below it, and
// a face of 93% of the height whose middle is within 1% of the frame's. Returns the
// face as drawn for `look`.
Face buttonFace(cairo_t* cr, double w, double h, Rgba top, Rgba deep, Look look, double radiusFactor = 0.45) {
    const double m = std::max(1.0, h * 0.03);
    const double lip = std::max(1.0, h * 0.04);
    const double fx = m, fw = w - 2 * m, fh = h - m - lip;
    const double r = fh * radiusFactor;
    const double fy = look == Look::Pushed ? m + lip : m;
    if (look != Look::Pushed) {
        roundedRect(cr, fx, m + lip, fw, fh, r);
        setColour(cr, shade(deep, -0.35));
        cairo_fill(cr);
    }
    roundedRect(cr, fx, fy, fw, fh, r);
    if (look == Look::Pushed)
        fillVertical(cr, shade(deep, -0.1), shade(top, -0.05), fy, fy + fh);
    else
        fillVertical(cr, shade(top, 0.12), deep, fy, fy + fh);
    cairo_new_path(cr);
    if (look == Look::Raised) {
        // Gloss over the upper half.
        roundedRect(cr, fx + fh * 0.08, fy + fh * 0.06, fw - fh * 0.16, fh * 0.46, r * 0.85);
        fillVertical(cr, hex(0xffffff, 0.30), hex(0xffffff, 0.04), fy, fy + fh * 0.52);
        cairo_new_path(cr);
    } else if (look == Look::Pushed) {
        // Inner shadow along the top edge: the face has gone in.
        roundedRect(cr, fx, fy, fw, fh * 0.35, r);
        fillVertical(cr, hex(0x000000, 0.35), hex(0x000000, 0.0), fy, fy + fh * 0.35);
        cairo_new_path(cr);
    }
    cairo_set_line_width(cr, std::max(1.0, h / 48.0));
    roundedRect(cr, fx + 0.5, fy + 0.5, fw - 1, fh - 1, r);
    setColour(cr, look == Look::Flat ? hex(0x8a939e, 0.45) : withAlpha(shade(deep, -0.45), 0.8));
    cairo_stroke(cr);
    return {fx, fy, fw, fh};
}

void textButton(ArtSet& art, const char* name, Sheet sheet, int w, int h, Rgba top, Rgba deep, Look look) {
    Canvas c(w, h);
    buttonFace(c.cr(), w, h, top, deep, look);
    art.add(name, sheet, c);
}

// The secondary action of a pair (cancel beside OK): a muted clay face with a light
// sand ring inside its edge. It stays raised and warm, so it never reads as the
// flat grey of a disabled button, yet it is quieter than the terracotta of the
// main action.
void secondaryButton(ArtSet& art, const char* name, int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Face face = buttonFace(cr, w, h, palette::clay, palette::clayDeep, Look::Raised);
    const double ring = std::max(1.5, h / 18.0);
    const double inset = ring / 2 + std::max(1.0, h / 48.0);
    cairo_set_line_width(cr, ring);
    roundedRect(cr, face.x + inset, face.y + inset, face.w - 2 * inset, face.h - 2 * inset,
                face.h * 0.45 - inset);
    setColour(cr, withAlpha(palette::sand, 0.9));
    cairo_stroke(cr);
    art.add(name, Sheet::Sprites, c);
}

using Glyph = void (*)(cairo_t*, double, double, double);

// One footer button: a dark rounded key holding a light pictogram.
void menuBarButton(ArtSet& art, const std::string& base, Glyph glyph, Rgba ink, int w, int h) {
    struct Variant {
        const char* suffix;
        Look look;
    };
    const Variant variants[] = {{"", Look::Raised}, {"_pushed", Look::Pushed}, {"_disabled", Look::Flat}};
    for (const Variant& v : variants) {
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        const double mx = w * 0.07, my = h * 0.10;
        cairo_save(cr);
        cairo_translate(cr, mx, my);
        const double bw = w - 2 * mx, bh = h - 2 * my;
        Rgba top = hex(0x34506e), deep = hex(0x213449);
        if (v.look == Look::Pushed) {
            top = hex(0x2a425c);
            deep = hex(0x17263a);
        }
        if (v.look == Look::Flat) {
            top = hex(0x232c37);
            deep = hex(0x1c232c);
        }
        const Face face = buttonFace(cr, bw, bh, top, deep, v.look, 0.22);
        const double size = std::min(face.w, face.h) * 0.62;
        Rgba colour = ink;
        if (v.look == Look::Pushed) colour = palette::gold;
        if (v.look == Look::Flat) colour = hex(0x6d7782, 0.55);
        setColour(cr, colour);
        glyph(cr, bw / 2, face.y + face.h / 2, size);
        if (v.look == Look::Pushed) {
            // A warm ring tells the press even at a glance.
            const double ring = std::max(1.5, bh / 24.0);
            cairo_set_line_width(cr, ring);
            roundedRect(cr, face.x + ring / 2, face.y + ring / 2, face.w - ring, face.h - ring,
                        face.h * 0.22);
            setColour(cr, withAlpha(palette::accent, 0.9));
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        art.add(base + v.suffix + ".png", Sheet::Sprites, c);
    }
}

// A round button with a pictogram (add / remove a seat).
void roundButton(ArtSet& art, const char* name, int size, Glyph glyph, bool enabled) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size * 0.44, cx = size / 2.0, cy = size / 2.0 - size * 0.02;
    cairo_arc(cr, cx, cy + size * 0.04, r, 0, 2 * M_PI);
    setColour(cr, enabled ? shade(palette::accentDeep, -0.4) : hex(0x22272d));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillVertical(cr, enabled ? shade(palette::accent, 0.15) : palette::disabled,
                 enabled ? palette::accentDeep : palette::disabledDeep, cy - r, cy + r);
    cairo_new_path(cr);
    setColour(cr, enabled ? hex(0xffffff) : hex(0x8a939e, 0.6));
    glyph(cr, cx, cy, size * 0.8);
    art.add(name, Sheet::Sprites, c);
}

} // namespace

void drawButtonArt(ArtSet& art) {
    const Metrics& m = art.m;

    // The big text button family: bigButtonWidth x bigButtonHeight (see Metrics: 6:1,
    // as wide as 72% of the window where 90% of the rack third allows it, which the
    // hand-over button covers). In the exchange view the OK button starts disabled
    // right above Cancel, so the three looks are plainly apart: terracotta and glossy
    // (main action), clay with a sand ring (the secondary "cancel"), flat grey
    // (disabled).
    const int bw = m.bigButtonWidth, bh = m.bigButtonHeight;
    textButton(art, "button_exchange.png", Sheet::Sprites, bw, bh, palette::accent, palette::accentDeep,
               Look::Raised);
    textButton(art, "button_deselected.png", Sheet::Sprites, bw, bh, palette::disabled, palette::disabledDeep,
               Look::Flat);
    secondaryButton(art, "button_cancel.png", bw, bh);

    // The end-popup family: endButtonWidth x endButtonHeight (see Metrics: three of
    // them with 2/5-height gaps fit the end popup under its ranking).
    const int ew = m.endButtonWidth, eh = m.endButtonHeight;
    textButton(art, "button_blue_end_game.png", Sheet::Sprites, ew, eh, palette::blue, palette::blueDeep,
               Look::Raised);
    textButton(art, "button_red_end_game.png", Sheet::Sprites, ew, eh, palette::red, palette::redDeep,
               Look::Raised);

    // The small popup buttons: smallButtonWidth x smallButtonHeight, inside "popup.png"
    // from a tenth (OK) or a twentieth (validate) of its height upwards.
    const int sw = m.smallButtonWidth, sh = m.smallButtonHeight;
    textButton(art, "validate_button.png", Sheet::Sprites, sw, sh, palette::green, palette::greenDeep,
               Look::Raised);
    textButton(art, "validate_button_deselected.png", Sheet::Sprites, sw, sh, palette::disabled,
               palette::disabledDeep, Look::Flat);

    // Menu bar: W / 5 x one free third (rounded down) each. The bar is W wide and a
    // free third high; its five buttons stand side by side with padding
    // (W - 5 x width) / 5, which is zero here, so the row is exactly the bar.
    const int mw = m.W / 5, mh = static_cast<int>(m.freeThird);
    menuBarButton(art, "shuffle", glyphShuffle, palette::cream, mw, mh);
    menuBarButton(art, "get_back", glyphGetBack, palette::cream, mw, mh);
    menuBarButton(art, "reload", glyphExchange, palette::cream, mw, mh);
    menuBarButton(art, "play", glyphPlay, hex(0x7fdc94), mw, mh);
    menuBarButton(art, "pass", glyphPass, palette::cream, mw, mh);

    // Seat count: 9.5% of the width, square; they sit on the caption line of the
    // players area with half their width as the gap to the count between them.
    const int rs = static_cast<int>(std::lround(0.095 * m.W));
    roundButton(art, "add_button.png", rs, glyphPlus, true);
    roundButton(art, "add_button_deselected.png", rs, glyphPlus, false);
    roundButton(art, "remove_button.png", rs, glyphMinus, true);
    roundButton(art, "remove_button_deselected.png", rs, glyphMinus, false);

    // Check box: 8.5% of the width, square; its caption starts three box widths from
    // the left edge, so the box (one width in) keeps a box width of air before it.
    {
        const int cs = static_cast<int>(std::lround(0.085 * m.W));
        for (bool on : {false, true}) {
            Canvas c(cs, cs);
            cairo_t* cr = c.cr();
            const double x = cs * 0.08, w = cs * 0.84, r = cs * 0.2;
            roundedRect(cr, x, x, w, w, r);
            if (on)
                fillVertical(cr, shade(palette::accent, 0.15), palette::accentDeep, x, x + w);
            else
                fillVertical(cr, hex(0x101821), hex(0x1c2a3a), x, x + w);
            cairo_new_path(cr);
            cairo_set_line_width(cr, std::max(1.0, cs / 16.0));
            roundedRect(cr, x, x, w, w, r);
            setColour(cr, on ? shade(palette::accentDeep, -0.3) : palette::panelEdge);
            cairo_stroke(cr);
            if (on) {
                setColour(cr, hex(0xffffff));
                glyphCheck(cr, cs / 2.0, cs / 2.0, cs * 0.7);
            }
            art.add(on ? "checkbox_on.png" : "checkbox_off.png", Sheet::Sprites, c);
        }
    }
}
