// Sheet writing; see AtlasWriter.h.
#include "AtlasWriter.h"

#include "AtlasPacker.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
// Two pixels of air between frames: linear filtering at half scale reads at most
// one neighbour texel.
constexpr int kGap = 2;

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '&')
            out += "&amp;";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else
            out += ch;
    }
    return out;
}

void intEntry(std::ostringstream& out, const char* key, int value) {
    out << "\t\t\t<key>" << key << "</key>\n\t\t\t<integer>" << value << "</integer>\n";
}

// Writes to a temporary name first so an interrupted build never leaves half a file.
bool writeText(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << text;
        if (!f.good()) {
            std::fprintf(stderr, "artgen: cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "artgen: cannot rename %s\n", tmp.c_str());
        return false;
    }
    return true;
}
} // namespace

bool writePng(cairo_surface_t* surface, const std::string& path) {
    const std::string tmp = path + ".tmp";
    if (cairo_surface_write_to_png(surface, tmp.c_str()) != CAIRO_STATUS_SUCCESS ||
        std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool writeSheet(const ArtSet& art, Sheet sheet, const std::string& directory) {
    std::vector<const Frame*> frames;
    std::vector<PackedRect> sizes;
    for (const Frame& f : art.frames) {
        if (f.sheet != sheet) continue;
        frames.push_back(&f);
        sizes.push_back({0, 0, cairo_image_surface_get_width(f.surface), cairo_image_surface_get_height(f.surface)});
    }
    const PackResult pack = packFrames(sizes, kGap);

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pack.width, pack.height);
    cairo_t* cr = cairo_create(image);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < frames.size(); ++i) {
        cairo_set_source_surface(cr, frames[i]->surface, pack.rects[i].x, pack.rects[i].y);
        cairo_rectangle(cr, pack.rects[i].x, pack.rects[i].y, pack.rects[i].w, pack.rects[i].h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    const std::string base = directory + "/" + sheetName(sheet);
    const bool pngOk = writePng(image, base + ".png");
    cairo_surface_destroy(image);
    if (!pngOk) return false;

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    out << "\t<key>frames</key>\n\t<dict>\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        out << "\t\t<key>" << xmlEscape(frames[i]->name) << "</key>\n\t\t<dict>\n";
        intEntry(out, "x", pack.rects[i].x);
        intEntry(out, "y", pack.rects[i].y);
        intEntry(out, "w", pack.rects[i].w);
        intEntry(out, "h", pack.rects[i].h);
        out << "\t\t</dict>\n";
    }
    out << "\t</dict>\n";
    out << "\t<key>metadata</key>\n\t<dict>\n\t\t<key>textureFileName</key>\n\t\t<string>" << sheetName(sheet)
        << ".png</string>\n\t\t<key>width</key>\n\t\t<integer>" << pack.width
        << "</integer>\n\t\t<key>height</key>\n\t\t<integer>" << pack.height << "</integer>\n\t</dict>\n";
    out << "</dict>\n</plist>\n";
    return writeText(base + ".plist", out.str());
}
