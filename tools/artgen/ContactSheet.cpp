// Contact sheet; see ContactSheet.h.
#include "ContactSheet.h"

#include "AtlasWriter.h"
#include "Palette.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kCell = 210; // picture area side
constexpr int kLabel = 34; // text lines under the picture
constexpr int kColumns = 8;
constexpr int kPad = 10;
constexpr int kHeader = 44;

// The pattern is anchored to the origin of cr's coordinates, not to (x, y), so the squares line up
// across the whole sheet. Call this before translating to a picture.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    // A 16 x 16 tile of four squares, repeated: cheap however large the area.
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
    cairo_t* t = cairo_create(tile);
    cairo_set_source_rgb(t, 0.5, 0.5, 0.52);
    cairo_paint(t);
    cairo_set_source_rgb(t, 0.42, 0.42, 0.44);
    cairo_rectangle(t, 0, 0, 8, 8);
    cairo_rectangle(t, 8, 8, 8, 8);
    cairo_fill(t);
    cairo_destroy(t);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cr holds its own reference to the pattern, and the pattern one to the tile, so both can be
    // released here; they live until cr takes another source.
    cairo_pattern_destroy(p);
    cairo_surface_destroy(tile);
}
} // namespace

bool writeContactSheet(const ArtSet& art, const std::string& path) {
    struct Entry {
        std::string name;
        cairo_surface_t* surface;
    };
    // The names are copied, but the surfaces are only borrowed from art, so nothing here destroys
    // them.
    std::vector<Entry> entries;
    for (const Frame& f : art.frames)
        entries.push_back({f.name, f.surface});
    entries.push_back({"blank.png (file)", art.blank});

    // Rounds up: 9 entries give (9 + 7) / 8 = 2 rows, on a sheet 10 + 8 * 220 = 1770 wide and 44 +
    // 10 + 2 * 254 = 562 high. The blank entry guarantees at least one row.
    const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    const int width = kPad + kColumns * (kCell + kPad);
    const int height = kHeader + kPad + rows * (kCell + kLabel + kPad);
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.19);
    cairo_fill(cr);

    char title[128];
    std::snprintf(title, sizeof title, "%s  %d x %d  square %d  margin %d  rack margin %d", art.set.directory,
                  art.set.width, art.set.height, art.set.squareSize, art.set.boardMargin,
                  art.set.rackTileMargin);
    cairo_set_font_face(cr, art.fonts.regular);
    cairo_set_font_size(cr, 22);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, kPad, 30);
    cairo_show_text(cr, title);

    for (size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const double x = kPad + col * (kCell + kPad), y = kHeader + kPad + row * (kCell + kLabel + kPad);
        const int w = cairo_image_surface_get_width(entries[i].surface);
        const int h = cairo_image_surface_get_height(entries[i].surface);
        // The cap of 1.0 keeps small art at its real size. A 420 x 105 frame gets min(0.5, 2) =
        // 0.5, becomes 210 x 52.5 and sits 78.75 below the cell's top.
        const double scale =
            std::min(1.0, std::min(static_cast<double>(kCell) / w, static_cast<double>(kCell) / h));
        const double dw = w * scale, dh = h * scale;
        const double dx = x + (kCell - dw) / 2, dy = y + (kCell - dh) / 2;
        checkerboard(cr, dx, dy, dw, dh);
        // Undone before the label, which would otherwise be shifted and scaled with the picture,
        // as would the cells after it.
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, entries[i].surface, 0, 0);
        // The filter belongs to the pattern that the line above has just made, so it must be set
        // afterwards and again for each picture.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);

        cairo_set_font_size(cr, 13);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_move_to(cr, x, y + kCell + 14);
        cairo_show_text(cr, entries[i].name.c_str());
        char size[48];
        std::snprintf(size, sizeof size, "%d x %d%s", w, h, scale < 1 ? " (shrunk)" : "");
        cairo_set_source_rgb(cr, 0.65, 0.7, 0.75);
        cairo_move_to(cr, x, y + kCell + 29);
        cairo_show_text(cr, size);
    }
    cairo_surface_t* surface = canvas.take();
    const bool ok = writePng(surface, path);
    // The surface taken from the canvas is released here whether or not the write succeeded.
    cairo_surface_destroy(surface);
    return ok;
}
