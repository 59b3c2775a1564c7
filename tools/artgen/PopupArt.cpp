// Popups: the small popup (joker letter, pass, messages, name entry), the end of
// game popup, the in-game menu popup, and the name entry's text field. The game
// writes every text on them; they only give the panel.
#include "ArtSet.h"
#include "Palette.h"
#include "common/ScreenLayout.h"

#include <cmath>

namespace {

int px(double v) {
    return static_cast<int>(std::lround(v));
}

// A night-blue panel with a soft shadow, a lighter band behind the title and a
// rim of `rim` colour.
void panel(cairo_t* cr, double w, double h, double bandHeight, Rgba rim) {
    const double sm = std::max(2.0, w * 0.02);
    const double x = sm, y = sm * 0.6, pw = w - 2 * sm, ph = h - 2 * sm;
    const double r = w * 0.05;
    softShadow(cr, x, y + sm * 0.4, pw, ph, r, sm * 0.9, 0.5);
    roundedRect(cr, x, y, pw, ph, r);
    fillVertical(cr, palette::panelTop, palette::panelBottom, y, y + ph);
    cairo_new_path(cr);
    if (bandHeight > 0) {
        cairo_save(cr);
        roundedRect(cr, x, y, pw, ph, r);
        cairo_clip(cr);
        cairo_rectangle(cr, x, y, pw, bandHeight);
        fillVertical(cr, hex(0x3a5676), hex(0x2b4360), y, y + bandHeight);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, y + bandHeight - std::max(1.0, w / 400.0), pw, std::max(1.0, w / 400.0));
        setColour(cr, withAlpha(rim, 0.6));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // A faint board pattern fading up from the bottom of the body.
    {
        cairo_save(cr);
        roundedRect(cr, x, y, pw, ph, r);
        cairo_clip(cr);
        const double cell = pw / 18;
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, y + ph * 0.55, 0, y + ph);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0.04);
        for (int row = 0; row * cell < ph * 0.5; ++row)
            for (int col = 0; col * cell < pw; ++col)
                cairo_rectangle(cr, x + col * cell + cell * 0.1, y + ph - (row + 1) * cell + cell * 0.1,
                                cell * 0.8, cell * 0.8);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
        cairo_restore(cr);
    }
    const double lw = std::max(1.5, w / 200.0);
    cairo_set_line_width(cr, lw);
    roundedRect(cr, x + lw / 2, y + lw / 2, pw - lw, ph - lw, r);
    setColour(cr, rim);
    cairo_stroke(cr);
    // Inner highlight along the top.
    cairo_set_line_width(cr, std::max(1.0, w / 400.0));
    roundedRect(cr, x + lw * 1.5, y + lw * 1.5, pw - lw * 3, ph - lw * 3, r * 0.9);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + ph);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

} // namespace

void drawPopupArt(ArtSet& art) {
    const Metrics& m = art.m;

    // "popup.png": popupWidth x popupHeight (see Metrics). The title band covers the
    // title line (top at 95% of the height, PW x 90 / 1000 high text).
    {
        const int w = m.popupWidth, h = m.popupHeight;
        Canvas c(w, h);
        panel(c.cr(), w, h, 0.19 * w, palette::panelEdge);
        art.add("popup.png", Sheet::Popup, c);
    }

    // "popup_end_game.png": 86% of the width. From the top: the title (PW x 70 / 1000,
    // half a line of air above it), the winner line (PW x 90 / 1000, half a line below
    // the title), one empty line, five result lines (PW x 70 / 1000 each): 0.792 PW
    // with DejaVu's 1.17 line height. Below, the three-button column centred at two
    // button heights reaches 4.4 end-button heights. Height = the two plus 4% of PW.
    // 1.22 W at most, inside the window height of every set.
    {
        const int w = px(0.86 * m.W);
        const int h = px(0.792 * w + 0.04 * w + 4.4 * m.endButtonHeight);
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        panel(cr, w, h, 0.145 * w, palette::gold);
        // A gold star on the band's lower edge, between the title and the winner.
        const double sm = std::max(2.0, w * 0.02), bandBottom = sm * 0.6 + 0.145 * w;
        starPath(cr, w / 2.0, bandBottom, w * 0.02, w * 0.0085, 5);
        setColour(cr, palette::gold);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, std::max(1.0, w / 300.0));
        setColour(cr, palette::goldDeep);
        cairo_stroke(cr);
        art.add("popup_end_game.png", Sheet::Popup, c);
    }

    // "popup_game_menu.png": 86% of the width; the "saved automatically" line at the
    // top (PW x 50 / 1000, half a line of air) over a four-button column (back to
    // the board, the history, play again, main menu: 4 heights, 3 gaps of 0.4 and
    // 0.3 of air above and below): 0.13 PW + 5.8 heights.
    {
        const int w = px(0.86 * m.W);
        const int h = px(ScreenLayout::menuPopupNoticeBand * w + 5.8 * m.endButtonHeight);
        Canvas c(w, h);
        panel(c.cr(), w, h, 0.1 * w, palette::panelEdge);
        art.add("popup_game_menu.png", Sheet::Popup, c);
    }

    // "text_field_player_name.png": at the centre of "popup.png", holding up to ten
    // letters at PW x 80 / 800: 72% of the popup wide, 17% of it high (one line of
    // 0.1 PW text with padding), clear of the title above and the popup's edges.
    {
        const int w = px(0.72 * m.popupWidth), h = px(0.17 * m.popupWidth);
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        const double lw = std::max(1.5, h / 20.0);
        const double r = h * 0.22;
        roundedRect(cr, lw, lw, w - 2 * lw, h - 2 * lw, r);
        fillVertical(cr, hex(0xe9eef4), hex(0xffffff), lw, h - lw);
        cairo_set_line_width(cr, lw);
        setColour(cr, palette::blue);
        cairo_stroke(cr);
        // Inner shadow at the top: the field is sunk into the panel.
        roundedRect(cr, lw * 1.5, lw * 1.5, w - 3 * lw, h * 0.3, r);
        fillVertical(cr, hex(0x000000, 0.18), hex(0x000000, 0.0), lw, lw + h * 0.3);
        cairo_new_path(cr);
        art.add("text_field_player_name.png", Sheet::Popup, c);
    }
}
