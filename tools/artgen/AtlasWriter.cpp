// Sheet writing; see AtlasWriter.h.
#include "AtlasWriter.h"

#include "AtlasPacker.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
// Two pixels of air between frames: linear filtering at half scale reads at most
// one neighbour texel.
constexpr int kGap = 2;

// Quotes pass through unchanged, which is fine for element text but not for an attribute value.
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

// The key goes out unescaped, so pass plain literals only.
void intEntry(std::ostringstream& out, const char* key, int value) {
    out << "\t\t\t<key>" << key << "</key>\n\t\t\t<integer>" << value << "</integer>\n";
}

// Writes to a temporary name first so an interrupted build never leaves half a file.
bool writeText(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        // The inner block ends before the rename, so by then the stream has flushed its buffer and
        // closed the file.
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

namespace {
// Cleans up after writePng at whatever step it stopped: members stay null until acquired, and the
// destructor skips the null ones.
struct PngFile {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};

// Straight RGBA from Cairo's premultiplied native-endian ARGB, one row. The
// hottest loop of the tool; the sanitizers' checks would triple its time.
__attribute__((no_sanitize("address", "undefined"))) void unpremultiply(const std::uint32_t* src, int w,
                                                                        unsigned char* d) {
    for (int x = 0; x < w; ++x, d += 4) {
        // The channels are taken by shifting the whole pixel value, not by byte address, so the
        // result is R, G, B, A on either byte order.
        const std::uint32_t p = src[x];
        const unsigned a = p >> 24;
        const unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (a == 255) {
            d[0] = static_cast<unsigned char>(r);
            d[1] = static_cast<unsigned char>(g);
            d[2] = static_cast<unsigned char>(b);
            d[3] = 255;
            continue;
        }
        // Must come before the division below, which would otherwise divide by zero.
        if (a == 0) {
            d[0] = d[1] = d[2] = d[3] = 0;
            continue;
        }
        // A 16.16 fixed-point factor for 255 / a. With a = 128 it is 130560, and a channel of 64
        // gives (64 * 130560 + 32768) >> 16 = 128. Even a channel of 255 at alpha 1 stays within
        // 32 bits, and min then caps it at 255.
        const unsigned scale = (255u << 16) / a; // one division per pixel, not three
        d[0] = static_cast<unsigned char>(std::min(255u, (r * scale + 0x8000) >> 16));
        d[1] = static_cast<unsigned char>(std::min(255u, (g * scale + 0x8000) >> 16));
        d[2] = static_cast<unsigned char>(std::min(255u, (b * scale + 0x8000) >> 16));
        d[3] = static_cast<unsigned char>(a);
    }
}

// libpng reports errors by longjmp, so nothing with a destructor lives in here.
bool encode(png_structp png, png_infop info, std::FILE* file, const unsigned char* data, int w, int h,
            int stride, unsigned char* row) {
    // Must precede the libpng calls below: an error in one of them jumps back here with a nonzero
    // value, and the caller then does the cleaning up. That is also why the row buffer is passed
    // in.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_compression_level(png, 2);
    // One fixed filter, the difference from the pixel to the left, spares libpng from trying
    // several on each row.
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may exceed w * 4, so rows are found by it and not by the
        // width.
        unpremultiply(reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride), w, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}
} // namespace

// The sheets are deflated at a fast level: they are rewritten on every build that
// touches the tool, and their size on disk hardly matters.
bool writePng(cairo_surface_t* surface, const std::string& path) {
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const std::string tmp = path + ".tmp";
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
    bool ok = false;
    {
        PngFile f;
        f.file = std::fopen(tmp.c_str(), "wb");
        if (f.file) f.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (f.png) f.info = png_create_info_struct(f.png);
        // The info struct exists only if the file and the write struct do, so testing it covers
        // all three.
        ok = f.info && encode(f.png, f.info, f.file, cairo_image_surface_get_data(surface), w, h,
                              cairo_image_surface_get_stride(surface), row.data());
        // Closed by hand because buffered data may fail to reach the disk only now. Clearing the
        // pointer afterwards keeps the destructor from closing the file a second time.
        if (f.file && std::fclose(f.file) != 0) ok = false;
        f.file = nullptr;
    }
    // After a failed encode the rename is skipped, so an earlier PNG at this path stays as it was.
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool writeSheet(const ArtSet& art, Sheet sheet, const std::string& directory) {
    // frames and sizes grow together, and packFrames keeps the input order, so index i means the
    // same frame in frames, sizes and pack.rects.
    std::vector<const Frame*> frames;
    std::vector<PackedRect> sizes;
    for (const Frame& f : art.frames) {
        if (f.sheet != sheet) continue;
        frames.push_back(&f);
        sizes.push_back(
            {0, 0, cairo_image_surface_get_width(f.surface), cairo_image_surface_get_height(f.surface)});
    }
    // With a gap of 2 the first frame placed lies at (2, 2); if it is 10 wide, the next on its
    // shelf starts at x = 14. A sheet without frames packs to 0 x 0, which libpng refuses, so the
    // function then returns false.
    const PackResult pack = packFrames(sizes, kGap);

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pack.width, pack.height);
    cairo_t* cr = cairo_create(image);
    // Copies colour and alpha as they are instead of blending; the gaps keep the transparency of
    // the new surface.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < frames.size(); ++i) {
        cairo_set_source_surface(cr, frames[i]->surface, pack.rects[i].x, pack.rects[i].y);
        // The rectangle confines the copy to this frame's place. Painting the whole surface with
        // this operator would clear the frames already placed.
        cairo_rectangle(cr, pack.rects[i].x, pack.rects[i].y, pack.rects[i].w, pack.rects[i].h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    const std::string base = directory + "/" + sheetName(sheet);
    // The result is held so that the image is released on success and failure alike; the plist is
    // written only once its PNG is in place.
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
