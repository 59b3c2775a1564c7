// The score table hanging from the top edge, its pull-down details (strip, turn
// cells, name cells), and the bag with its tiles-left badge in the top-right corner.
#include "ArtSet.h"
#include "Palette.h"
#include "common/ScreenLayout.h"

#include <cmath>

namespace {

int px(double v) {
    return static_cast<int>(std::lround(v));
}

void chevron(cairo_t* cr, double cx, double cy, double w, bool down) {
    const double h = w * 0.45 * (down ? 1 : -1);
    cairo_move_to(cr, cx - w / 2, cy - h / 2);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_line_to(cr, cx + w / 2, cy - h / 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A panel whose top edge is the window's edge: square top corners, round bottom ones.
void hangingPanel(cairo_t* cr, double w, double h, double r) {
    roundedRect(cr, 0, -r, w, h + r, r);
}

} // namespace

void drawScoreArt(ArtSet& art) {
    const Metrics& m = art.m;
    const int tw = m.tableWidth, th = m.tableHeight;

    // "score_table.png": tableWidth x tableHeight (see Metrics), between the menu
    // button and the bag, inside the header third. Five name slots: three on the
    // upper half-line, two on the lower one at the outer thirds; the lower middle
    // carries the last turn's line and, under it by the bottom edge, the small
    // grip that says the table pulls down.
    {
        Canvas c(tw, th);
        cairo_t* cr = c.cr();
        const double r = th * 0.22;
        hangingPanel(cr, tw, th, r);
        fillVertical(cr, hex(0x1a293a), hex(0x0f1926), 0, th);
        cairo_set_line_width(cr, std::max(1.0, th / 40.0));
        setColour(cr, withAlpha(palette::panelEdge, 0.9));
        cairo_stroke(cr);
        // Faint dividers between the slots of the upper line.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        for (int i = 1; i < 3; ++i) {
            cairo_rectangle(cr, tw * i / 3.0 - 0.5, th * 0.1, 1, th * 0.32);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, tw * 0.06, th / 2.0 - 0.5, tw * 0.88, 1);
        cairo_fill(cr);
        cairo_set_line_width(cr, std::max(1.2, th / 22.0));
        setColour(cr, withAlpha(palette::panelGlow, 0.75));
        chevron(cr, tw / 2.0, th * ScreenLayout::tableGripHeight, th * 0.16, true);
        art.add("score_table.png", Sheet::Sprites, c);
    }

    // "score_strip.png": as wide as the table (it must hide behind it when the details
    // are closed, its bottom on the table's bottom edge), a third of its height: the
    // tab under the open details, pointing up to close them.
    {
        const int sh = px(th / 3.0);
        Canvas c(tw, sh);
        cairo_t* cr = c.cr();
        const double r = sh * 0.45;
        hangingPanel(cr, tw, sh, r);
        fillVertical(cr, hex(0x2b4360), hex(0x1a2a3d), 0, sh);
        cairo_set_line_width(cr, std::max(1.0, sh / 14.0));
        setColour(cr, withAlpha(palette::panelEdge, 0.9));
        cairo_stroke(cr);
        cairo_set_line_width(cr, std::max(1.2, sh / 8.0));
        setColour(cr, withAlpha(palette::panelGlow, 0.9));
        chevron(cr, tw / 2.0, sh * 0.5, sh * 0.6, false);
        art.add("score_strip.png", Sheet::Sprites, c);
    }

    // "score_square.png" and "score_name_square.png": scoreCellWidth x scoreCellHeight
    // (see Metrics): five side by side make the table's width, so the closed details
    // stay behind the table; the heading row uses the same height to sit flush on
    // the turn rows. Light turn cells for the black numbers, blue heading cells for
    // the white names.
    {
        const int cw = m.scoreCellWidth, ch = m.scoreCellHeight;
        for (bool heading : {false, true}) {
            Canvas c(cw, ch);
            cairo_t* cr = c.cr();
            const double lw = std::max(1.0, cw / 80.0);
            cairo_rectangle(cr, lw / 2, lw / 2, cw - lw, ch - lw);
            if (heading)
                fillVertical(cr, hex(0x34567c), hex(0x243e5c), 0, ch);
            else
                fillVertical(cr, hex(0xfbf4e4), hex(0xeee0c2), 0, ch);
            cairo_set_line_width(cr, lw);
            setColour(cr, heading ? hex(0x172a40) : hex(0xb79e72));
            cairo_stroke(cr);
            if (!heading) {
                // A hairline diagonal parts the turn score (top left) from the total.
                cairo_move_to(cr, cw * 0.62, ch * 0.15);
                cairo_line_to(cr, cw * 0.38, ch * 0.85);
                cairo_set_source_rgba(cr, 0.55, 0.42, 0.2, 0.25);
                cairo_set_line_width(cr, lw);
                cairo_stroke(cr);
            }
            art.add(heading ? "score_name_square.png" : "score_square.png", Sheet::Sprites, c);
        }
    }

    // "bag.png": cornerSize wide, top-right corner of the window, right of the score
    // table; as high as 1.3 times its width but inside the header third (92% of it).
    const int bagW = m.cornerSize;
    const int bagH = px(std::min(0.92 * m.freeThird, 1.3 * bagW));
    {
        Canvas c(bagW, bagH);
        cairo_t* cr = c.cr();
        const double w = bagW, h = bagH;
        const double neckY = h * 0.30, neckW = w * 0.30;
        // Body.
        cairo_move_to(cr, w / 2 - neckW / 2, neckY);
        cairo_curve_to(cr, w * 0.05, h * 0.45, w * 0.02, h * 0.92, w * 0.22, h * 0.95);
        cairo_line_to(cr, w * 0.78, h * 0.95);
        cairo_curve_to(cr, w * 0.98, h * 0.92, w * 0.95, h * 0.45, w / 2 + neckW / 2, neckY);
        cairo_close_path(cr);
        cairo_pattern_t* cloth =
            cairo_pattern_create_radial(w * 0.38, h * 0.55, w * 0.05, w * 0.5, h * 0.65, w * 0.6);
        cairo_pattern_add_color_stop_rgb(cloth, 0, 0.78, 0.42, 0.26);
        cairo_pattern_add_color_stop_rgb(cloth, 1, 0.45, 0.2, 0.12);
        cairo_set_source(cr, cloth);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(cloth);
        cairo_set_line_width(cr, std::max(1.0, w / 40.0));
        cairo_set_source_rgba(cr, 0.2, 0.08, 0.04, 0.8);
        cairo_stroke(cr);
        // Ruffled top above the tie.
        cairo_move_to(cr, w / 2 - neckW / 2, neckY);
        cairo_curve_to(cr, w * 0.18, h * 0.16, w * 0.25, h * 0.05, w * 0.38, h * 0.10);
        cairo_curve_to(cr, w * 0.45, h * 0.03, w * 0.55, h * 0.03, w * 0.62, h * 0.10);
        cairo_curve_to(cr, w * 0.75, h * 0.05, w * 0.82, h * 0.16, w / 2 + neckW / 2, neckY);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.62, 0.32, 0.2);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.2, 0.08, 0.04, 0.8);
        cairo_stroke(cr);
        // Gold cord.
        roundedRect(cr, w / 2 - neckW * 0.75, neckY - h * 0.035, neckW * 1.5, h * 0.07, h * 0.035);
        fillVertical(cr, palette::gold, palette::goldDeep, neckY - h * 0.035, neckY + h * 0.035);
        cairo_new_path(cr);
        // A tile printed on the cloth.
        const double t = w * 0.34;
        roundedRect(cr, w * 0.56 - t / 2, h * 0.58 - t / 2, t, t, t * 0.15);
        setColour(cr, withAlpha(palette::tileFace, 0.9));
        cairo_fill(cr);
        art.add("bag.png", Sheet::Sprites, c);
    }

    // "bag_badge.png": at the bag's lower-left corner, over the bag. Its label is
    // badge width x 50 / 75, so two digits need most of its width; 56% x 46% of the
    // bag's width keeps it inside the bag's corner.
    {
        const int w = px(0.56 * bagW), h = px(0.46 * bagW);
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        const double lw = std::max(1.0, h / 12.0);
        roundedRect(cr, lw, lw, w - 2 * lw, h - 2 * lw, (h - 2 * lw) / 2);
        fillVertical(cr, shade(palette::accent, 0.1), palette::accentDeep, lw, h - lw);
        cairo_set_line_width(cr, lw);
        setColour(cr, hex(0xffffff, 0.9));
        cairo_stroke(cr);
        art.add("bag_badge.png", Sheet::Sprites, c);
    }
}
