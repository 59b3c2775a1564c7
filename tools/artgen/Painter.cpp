// Cairo drawing helpers; see Painter.h.
#include "Painter.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

// Each byte becomes a channel from 0 to 1: 0xe0763c gives r = 224 / 255, about 0.88. Bits above
// the low 24 are masked off, so opacity comes from `alpha` alone.
Rgba hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Moves each channel the fraction |amount| of its way to 1 or 0 and keeps the alpha. A channel of
// 0.6 becomes 0.7 at +0.25 and 0.45 at -0.25. Magnitudes above 1 would overshoot the target.
Rgba shade(Rgba c, double amount) {
    const double t = std::abs(amount);
    const double target = amount > 0 ? 1.0 : 0.0;
    return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

Rgba withAlpha(Rgba c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}

void setColour(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    // Null after take(): the reference then belongs to the caller, and only the context's own one
    // is dropped here.
    if (surface_) cairo_surface_destroy(surface_);
}

cairo_surface_t* Canvas::take() {
    // Pending drawing must reach the pixels before the caller reads them.
    cairo_surface_flush(surface_);
    cairo_surface_t* s = surface_;
    surface_ = nullptr;
    return s;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the corner arcs overlap: 100 x 40 with r = 30
    // is cut to 20, which gives half-circle ends.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Starts a separate outline without clearing the path, so no line joins it to an earlier point
    // and softShadow can put two outlines in one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, Rgba top, Rgba bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
    // Only the rings outside the shape are painted step by step (the shape itself
    // once), so a large popup's shadow costs its outline, not its area.
    const int steps = std::max(2, std::min(12, static_cast<int>(std::ceil(spread))));
    roundedRect(cr, x, y, w, h, r);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_fill(cr);
    cairo_save(cr);
    // Both outlines run the same way round, so the default winding rule would fill the inner one
    // too; even-odd leaves just the ring between them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (int i = 1; i <= steps; ++i) {
        const double inner = spread * (i - 1) / steps, outer = spread * i / steps;
        roundedRect(cr, x - outer, y - outer, w + 2 * outer, h + 2 * outer, r + outer);
        roundedRect(cr, x - inner, y - inner, w + 2 * inner, h + 2 * inner, r + inner);
        // The ring's middle sets its opacity, which falls off quadratically. With 4 steps and
        // alpha 0.5, the first ring has t = 0.125 and opacity 0.38, the last t = 0.875 and 0.008.
        const double t = (i - 0.5) / steps;
        cairo_set_source_rgba(cr, 0, 0, 0, alpha * (1 - t) * (1 - t));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Starts straight up, as y grows downwards, and turns half a point's angle per vertex: 36
        // degrees for 5 points, tips on even i and notches on odd.
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double px = cx + radius * std::cos(angle);
        const double py = cy + radius * std::sin(angle);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

namespace {
struct FaceHolder {
    FT_Library library;
    FT_Face face;
};

void destroyHolder(void* data) {
    auto* holder = static_cast<FaceHolder*>(data);
    // The face goes before its library, because closing the library also frees the faces opened
    // from it.
    FT_Done_Face(holder->face);
    FT_Done_FreeType(holder->library);
    delete holder;
}

// Opens the first face in the file with a FreeType library of its own. Returns null on failure,
// after undoing the steps already done.
cairo_font_face_t* loadFace(const std::string& path) {
    auto* holder = new FaceHolder{};
    if (FT_Init_FreeType(&holder->library) != 0) {
        delete holder;
        return nullptr;
    }
    if (FT_New_Face(holder->library, path.c_str(), 0, &holder->face) != 0) {
        FT_Done_FreeType(holder->library);
        delete holder;
        return nullptr;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(holder->face, 0);
    // Cairo identifies user data by the key's address, so the key is static.
    static const cairo_user_data_key_t key{};
    // The FreeType face must live as long as Cairo's face: Cairo frees it with the face.
    cairo_font_face_set_user_data(face, &key, holder, destroyHolder);
    return face;
}
} // namespace

// Overwrites both pointers, so faces already held must be released beforehand. On failure
// whichever face did load is released and both end up null.
bool loadFonts(const std::string& regularPath, const std::string& boldPath, Fonts& fonts) {
    fonts.regular = loadFace(regularPath);
    fonts.bold = loadFace(boldPath);
    if (!fonts.regular || !fonts.bold) {
        std::fprintf(stderr, "artgen: cannot read the fonts %s and %s\n", regularPath.c_str(),
                     boldPath.c_str());
        releaseFonts(fonts);
        return false;
    }
    return true;
}

void releaseFonts(Fonts& fonts) {
    if (fonts.regular) cairo_font_face_destroy(fonts.regular);
    if (fonts.bold) cairo_font_face_destroy(fonts.bold);
    fonts.regular = fonts.bold = nullptr;
}

void centredText(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double cx,
                 double cy, Rgba colour) {
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearings lead from the text origin to the ink box. With cx = 50, x_bearing 2 and width
    // 20, the origin lands at 38 and the ink spans 40 to 60.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    setColour(cr, colour);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

double textWidth(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text) {
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    // The advance counts side bearings and trailing spaces, which the ink width leaves out.
    return e.x_advance;
}
