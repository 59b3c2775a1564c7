// Drawing helpers over Cairo shared by every frame: colours, an owned canvas,
// rounded shapes, gradients, soft shadows and centred text in the game's fonts.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

struct Rgba {
    double r, g, b, a;
};

// 0xRRGGBB with an optional opacity.
Rgba hex(std::uint32_t rgb, double alpha = 1.0);
// The colour moved towards white (amount > 0) or black (amount < 0).
Rgba shade(Rgba c, double amount);
Rgba withAlpha(Rgba c, double alpha);

void setColour(cairo_t* cr, Rgba c);

// An ARGB surface with its drawing context. The surface outlives the canvas once taken.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Hands the finished surface over to the caller (one reference).
    cairo_surface_t* take();

  private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    int width_, height_;
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path with a top-to-bottom gradient between y0 and y1 and keeps the path.
void fillVertical(cairo_t* cr, Rgba top, Rgba bottom, double y0, double y1);
// A soft shadow under a rounded rectangle, faked with stacked translucent outlines.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha);
// Star with n points centred on (cx, cy).
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

// The two faces the game ships: a condensed sans for every label, a bold sans for
// the premium-square labels. Faces are made per thread from the font files.
struct Fonts {
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;
};
// Loads both faces; returns false with a message on stderr when a file cannot be read.
bool loadFonts(const std::string& regularPath, const std::string& boldPath, Fonts& fonts);
void releaseFonts(Fonts& fonts);

// Draws `text` with its ink box centred on (cx, cy).
void centredText(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double cx,
                 double cy, Rgba colour);
// Width of `text` at `size` (advance), for fitting.
double textWidth(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text);
