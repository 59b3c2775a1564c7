// The frames that make up the screens themselves: the room background, the game
// screen's header, footer and menu bar, the separator under titles, and the logo.
#include "ArtSet.h"
#include "LogoTile.h"
#include "Palette.h"

#include <cmath>
#include <cstdint>

void drawScreenArt(ArtSet& art) {
    const Metrics& m = art.m;
    const int W = m.W, H = m.H;
    const double unit = W / 320.0; // one pixel of the smallest set

    // "background.png": W wide, lower-left anchored at the window's corner behind the
    // menu, set-up, statistics and help screens, and never scaled. A phone window is
    // taller than the set's nominal one (a 1080 x 2400 phone uses "iPad" at 768 x 1707),
    // so the picture reaches 2.25 widths up (at least the nominal height) and keeps its
    // light where the nominal window's logo is; taller windows cut nothing that matters.
    {
        const int h = std::max(H, static_cast<int>(std::lround(2.25 * W)));
        const double top = h - H; // the nominal window's top edge in the picture
        Canvas c(W, h);
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, W, h);
        fillVertical(cr, palette::nightTop, palette::nightBottom, top * 0.6, h);
        cairo_new_path(cr);
        // A soft light from behind the logo.
        cairo_pattern_t* glow =
            cairo_pattern_create_radial(W * 0.5, top + H * 0.2, 0, W * 0.5, top + H * 0.2, W * 0.9);
        cairo_pattern_add_color_stop_rgba(glow, 0, 0.45, 0.62, 0.85, 0.22);
        cairo_pattern_add_color_stop_rgba(glow, 1, 0.45, 0.62, 0.85, 0.0);
        cairo_rectangle(cr, 0, 0, W, h);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        // Faint tiles scattered across the room, larger and fainter towards the bottom.
        std::uint32_t seed = 12345u;
        auto rnd = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / 16777216.0;
        };
        cairo_set_line_width(cr, 1.2 * unit);
        const int count = static_cast<int>(26.0 * h / H);
        for (int i = 0; i < count; ++i) {
            const double x = rnd() * W, y = rnd() * h;
            const double s = (18 + 26 * rnd()) * unit * (0.7 + (y - top) / H);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, (rnd() - 0.5) * 0.8);
            roundedRect(cr, -s / 2, -s / 2, s, s, s * 0.16);
            cairo_set_source_rgba(cr, 0.7, 0.82, 1.0, 0.02 + 0.02 * rnd());
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0.7, 0.82, 1.0, 0.035);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        // Vignette.
        cairo_pattern_t* vig =
            cairo_pattern_create_radial(W / 2.0, top + H / 2.0, H * 0.35, W / 2.0, top + H / 2.0, H * 0.8);
        cairo_pattern_add_color_stop_rgba(vig, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(vig, 1, 0, 0, 0, 0.35);
        cairo_rectangle(cr, 0, 0, W, h);
        cairo_set_source(cr, vig);
        cairo_fill(cr);
        cairo_pattern_destroy(vig);
        art.add("background.png", Sheet::Background, c);
    }

    // "header_background.png": W wide, one free third high (rounded up), the band
    // above the board; the game stretches it when the window is taller than the set.
    const int third = static_cast<int>(std::ceil(m.freeThird));
    {
        Canvas c(W, third);
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, W, third);
        fillVertical(cr, shade(palette::panelTop, 0.04), palette::panelBottom, 0, third);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, third - 2 * unit, W, 2 * unit);
        fillVertical(cr, hex(0x000000, 0.0), hex(0x000000, 0.45), third - 2 * unit, third);
        art.add("header_background.png", Sheet::Background2, c);
    }

    // "footer_background.png": W wide, two free thirds high (rounded up), the band
    // below the board holding the rack bar and the menu bar.
    {
        const int h = static_cast<int>(std::ceil(2 * m.freeThird));
        Canvas c(W, h);
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, W, h);
        fillVertical(cr, palette::panelBottom, shade(palette::nightBottom, -0.1), 0, h);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, W, 3 * unit);
        fillVertical(cr, hex(0x000000, 0.5), hex(0x000000, 0.0), 0, 3 * unit);
        art.add("footer_background.png", Sheet::Background2, c);
    }

    // "footer_menu_background.png": W wide, one free third high (rounded down), the
    // bar along the window's bottom under the five footer buttons.
    {
        const int h = static_cast<int>(m.freeThird);
        Canvas c(W, h);
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, W, h);
        fillVertical(cr, hex(0x16212e), hex(0x0b1118), 0, h);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, W, unit);
        cairo_set_source_rgba(cr, palette::panelGlow.r, palette::panelGlow.g, palette::panelGlow.b, 0.35);
        cairo_fill(cr);
        art.add("footer_menu_background.png", Sheet::Background2, c);
    }

    // "separator.png": 80% of the width, a thin rule under the screen titles; the
    // menu screens stack it between their areas, so it stays a few pixels high.
    {
        const int w = static_cast<int>(std::lround(0.8 * W));
        const int h = std::max(4, static_cast<int>(std::lround(0.014 * W)));
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        cairo_pattern_t* line = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(line, 0, palette::gold.r, palette::gold.g, palette::gold.b, 0);
        cairo_pattern_add_color_stop_rgba(line, 0.5, palette::gold.r, palette::gold.g, palette::gold.b, 0.9);
        cairo_pattern_add_color_stop_rgba(line, 1, palette::gold.r, palette::gold.g, palette::gold.b, 0);
        const double lh = std::max(1.0, h / 4.0);
        cairo_rectangle(cr, 0, (h - lh) / 2, w, lh);
        cairo_set_source(cr, line);
        cairo_fill(cr);
        cairo_pattern_destroy(line);
        // A small diamond in the middle.
        cairo_move_to(cr, w / 2.0, 0);
        cairo_line_to(cr, w / 2.0 + h * 0.9, h / 2.0);
        cairo_line_to(cr, w / 2.0, h);
        cairo_line_to(cr, w / 2.0 - h * 0.9, h / 2.0);
        cairo_close_path(cr);
        setColour(cr, palette::gold);
        cairo_fill(cr);
        art.add("separator.png", Sheet::Sprites, c);
    }

    // "lexora_logo.png": 86% of the width, 0.36 W high. The main menu hangs it a third
    // of its height below the top edge: that must clear the flag in the top-right
    // corner (1.5 flag heights), and its bottom (H - 4/3 of its height) must leave room
    // for the four-button column (5.5 button heights) beneath it.
    {
        const int w = static_cast<int>(std::lround(0.86 * W));
        const int h = static_cast<int>(std::lround(0.36 * W));
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        // Halo behind the word: an ellipse that fades out before the frame's edges.
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h * 0.45);
        cairo_scale(cr, w * 0.5, h * 0.45);
        cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(halo, 0, 0.95, 0.78, 0.45, 0.26);
        cairo_pattern_add_color_stop_rgba(halo, 0.6, 0.95, 0.78, 0.45, 0.08);
        cairo_pattern_add_color_stop_rgba(halo, 1, 0.95, 0.78, 0.45, 0.0);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_set_source(cr, halo);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
        cairo_restore(cr);
        const char* letters[] = {"L", "E", "X", "O", "R", "A"};
        const char* points[] = {"1", "1", "8", "1", "1", "1"};
        const double t = w / 6.9;
        const double step = t * 1.08;
        const double x0 = w / 2.0 - step * 2.5;
        for (int i = 0; i < 6; ++i) {
            const double lift = (i % 2 == 0 ? -1 : 1) * t * 0.05;
            const double angle = (i % 2 == 0 ? -1 : 1) * 0.05;
            logoTile(cr, art.fonts, x0 + i * step, h * 0.42 + lift, t, angle, letters[i], points[i]);
        }
        // A gold swash with a star under the tiles.
        const double sy = h * 0.84;
        cairo_pattern_t* line = cairo_pattern_create_linear(w * 0.12, 0, w * 0.88, 0);
        cairo_pattern_add_color_stop_rgba(line, 0, palette::gold.r, palette::gold.g, palette::gold.b, 0);
        cairo_pattern_add_color_stop_rgba(line, 0.5, palette::gold.r, palette::gold.g, palette::gold.b, 1);
        cairo_pattern_add_color_stop_rgba(line, 1, palette::gold.r, palette::gold.g, palette::gold.b, 0);
        cairo_rectangle(cr, w * 0.12, sy - h * 0.008, w * 0.76, std::max(1.0, h * 0.016));
        cairo_set_source(cr, line);
        cairo_fill(cr);
        cairo_pattern_destroy(line);
        starPath(cr, w / 2.0, sy, h * 0.07, h * 0.03, 5);
        setColour(cr, palette::gold);
        cairo_fill(cr);
        art.add("lexora_logo.png", Sheet::Sprites, c);
    }
}
