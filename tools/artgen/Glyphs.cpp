// Pictograms; see Glyphs.h. Drawn with round caps so they stay crisp when small.
#include "Glyphs.h"

#include "Painter.h"

#include <cmath>

namespace {

void pen(cairo_t* cr, double size, double weight = 0.11) {
    cairo_set_line_width(cr, size * weight);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// A filled arrow head with its tip at (x, y), pointing along `angle`.
void arrowHead(cairo_t* cr, double x, double y, double angle, double len) {
    // Half the opening angle, in radians. `len` runs along the slanted sides, so the head is about
    // 0.85 len deep and 1.05 len across its base.
    const double spread = 0.55;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - len * std::cos(angle - spread), y - len * std::sin(angle - spread));
    cairo_line_to(cr, x - len * std::cos(angle + spread), y - len * std::sin(angle + spread));
    cairo_close_path(cr);
    cairo_fill(cr);
}

} // namespace

void glyphShuffle(cairo_t* cr, double cx, double cy, double s) {
    pen(cr, s);
    const double l = cx - s * 0.42, r = cx + s * 0.30, t = cy - s * 0.26, b = cy + s * 0.26;
    // Two crossing lanes, each ending in an arrow on the right.
    cairo_move_to(cr, l, b);
    cairo_curve_to(cr, cx - s * 0.05, b, cx - s * 0.02, t, r, t);
    cairo_stroke(cr);
    cairo_move_to(cr, l, t);
    cairo_curve_to(cr, cx - s * 0.05, t, cx - s * 0.02, b, r, b);
    cairo_stroke(cr);
    // With s = 100 the lane ends 30 right of the centre and the head covers roughly 23.5 to 44, so
    // the lane's round cap is hidden inside it.
    arrowHead(cr, r + s * 0.14, t, 0, s * 0.24);
    arrowHead(cr, r + s * 0.14, b, 0, s * 0.24);
}

void glyphGetBack(cairo_t* cr, double cx, double cy, double s) {
    pen(cr, s);
    // A hook arrow turning back to the left: the tiles come home.
    const double r = s * 0.26;
    // Angles grow clockwise on screen because y points down, so this is the right half of the
    // circle. It ends at the bottom, from where the next line carries on to the left.
    cairo_arc(cr, cx + s * 0.08, cy + s * 0.02, r, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, cx - s * 0.30, cy + s * 0.02 + r);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + s * 0.08, cy + s * 0.02 - r);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.02 - r);
    cairo_stroke(cr);
    arrowHead(cr, cx - s * 0.42, cy + s * 0.02 - r, M_PI, s * 0.26);
}

void glyphExchange(cairo_t* cr, double cx, double cy, double s) {
    pen(cr, s);
    // Two arrows chasing each other round a circle: tiles go back, new ones come.
    const double r = s * 0.32;
    cairo_arc(cr, cx, cy, r, M_PI * 1.08, M_PI * 1.78);
    cairo_stroke(cr);
    // The first arc has to be stroked before this one starts: cairo_arc draws a straight line from
    // any current point to its own beginning, which would cut across the circle.
    cairo_arc(cr, cx, cy, r, M_PI * 0.08, M_PI * 0.78);
    cairo_stroke(cr);
    // Each tip lies 0.08 pi past the end of its arc. Adding pi / 2 to that angle gives the
    // clockwise tangent, so the heads follow the circle.
    const double a1 = M_PI * 1.86, a2 = M_PI * 0.86;
    arrowHead(cr, cx + r * std::cos(a1), cy + r * std::sin(a1), a1 + M_PI / 2, s * 0.26);
    arrowHead(cr, cx + r * std::cos(a2), cy + r * std::sin(a2), a2 + M_PI / 2, s * 0.26);
}

void glyphPlay(cairo_t* cr, double cx, double cy, double s) {
    pen(cr, s, 0.15);
    cairo_move_to(cr, cx - s * 0.34, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.10, cy + s * 0.26);
    cairo_line_to(cr, cx + s * 0.36, cy - s * 0.24);
    cairo_stroke(cr);
}

void glyphPass(cairo_t* cr, double cx, double cy, double s) {
    // Skip forward: a triangle against a bar.
    cairo_move_to(cr, cx - s * 0.30, cy - s * 0.30);
    cairo_line_to(cr, cx + s * 0.14, cy);
    cairo_line_to(cr, cx - s * 0.30, cy + s * 0.30);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.06);
    // Keeps the path so that the stroke can run over its edge, which rounds the corners and grows
    // the triangle by 0.03 s all round.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    pen(cr, s, 0.12);
    cairo_move_to(cr, cx + s * 0.30, cy - s * 0.28);
    cairo_line_to(cr, cx + s * 0.30, cy + s * 0.28);
    cairo_stroke(cr);
}

void glyphMenu(cairo_t* cr, double cx, double cy, double s) {
    pen(cr, s, 0.12);
    // With s = 100 the bars sit 24 apart and are 12 thick, which leaves gaps of 12.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx - s * 0.32, cy + i * s * 0.24);
        cairo_line_to(cr, cx + s * 0.32, cy + i * s * 0.24);
    }
    cairo_stroke(cr);
}

void glyphPerson(cairo_t* cr, double cx, double cy, double s) {
    // The head ends 0.02 s below cy and the shoulders start at 0.04 s, so a thin gap keeps the two
    // shapes apart.
    cairo_arc(cr, cx, cy - s * 0.17, s * 0.19, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.36, cy + s * 0.40);
    cairo_curve_to(cr, cx - s * 0.36, cy + s * 0.06, cx - s * 0.18, cy + s * 0.04, cx, cy + s * 0.04);
    cairo_curve_to(cr, cx + s * 0.18, cy + s * 0.04, cx + s * 0.36, cy + s * 0.06, cx + s * 0.36,
                   cy + s * 0.40);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void glyphComputer(cairo_t* cr, double cx, double cy, double s) {
    pen(cr, s, 0.08);
    // Screen with a small face, on a stand.
    const double w = s * 0.74, h = s * 0.50, x = cx - w / 2, y = cy - s * 0.36;
    roundedRect(cr, x, y, w, h, s * 0.06);
    cairo_stroke(cr);
    cairo_arc(cr, cx - s * 0.13, y + h * 0.42, s * 0.05, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.13, y + h * 0.42, s * 0.05, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.12, y + h * 0.72);
    cairo_line_to(cr, cx + s * 0.12, y + h * 0.72);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, y + h);
    cairo_line_to(cr, cx, cy + s * 0.28);
    cairo_stroke(cr);
    // The foot lies 0.04 s below the end of the pole, half the pen's width, so the two strokes
    // meet without a gap.
    cairo_move_to(cr, cx - s * 0.22, cy + s * 0.32);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.32);
    cairo_stroke(cr);
}

void glyphHome(cairo_t* cr, double cx, double cy, double s) {
    pen(cr, s, 0.10);
    cairo_move_to(cr, cx - s * 0.40, cy - s * 0.02);
    cairo_line_to(cr, cx, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.40, cy - s * 0.02);
    cairo_stroke(cr);
    // The walls start at -0.10 s, just under the roof line, which is at about -0.13 s there, so
    // the strokes overlap.
    cairo_move_to(cr, cx - s * 0.28, cy - s * 0.10);
    cairo_line_to(cr, cx - s * 0.28, cy + s * 0.34);
    cairo_line_to(cr, cx + s * 0.28, cy + s * 0.34);
    cairo_line_to(cr, cx + s * 0.28, cy - s * 0.10);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - s * 0.08, cy + s * 0.10, s * 0.16, s * 0.24);
    cairo_fill(cr);
}

void glyphPlus(cairo_t* cr, double cx, double cy, double s) {
    pen(cr, s, 0.16);
    cairo_move_to(cr, cx - s * 0.28, cy);
    cairo_line_to(cr, cx + s * 0.28, cy);
    cairo_move_to(cr, cx, cy - s * 0.28);
    cairo_line_to(cr, cx, cy + s * 0.28);
    // Both bars go into one stroke, so a translucent colour is not laid down twice where they
    // cross.
    cairo_stroke(cr);
}

void glyphMinus(cairo_t* cr, double cx, double cy, double s) {
    pen(cr, s, 0.16);
    cairo_move_to(cr, cx - s * 0.28, cy);
    cairo_line_to(cr, cx + s * 0.28, cy);
    cairo_stroke(cr);
}

void glyphCheck(cairo_t* cr, double cx, double cy, double s) {
    // The tick is the same shape as the play glyph, so a change there alters both.
    glyphPlay(cr, cx, cy, s);
}
