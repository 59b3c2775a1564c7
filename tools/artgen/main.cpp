// artgen: draws every sprite frame of the game for the four resource sets, packs
// them into the four sprite sheets of each set's asset directory, writes the empty
// rack slot "blank.png" beside them and the program's icon into icons/, and leaves
// a contact sheet per set for review.
//
//   artgen --assets DIR --review DIR --font REGULAR.ttf --bold-font BOLD.ttf --layouts DIR
//          --strings strings.plist --tiles TILESET.bag --icon-sizes 32,48,...
//
// The review directory gets contact-<set>.png and the mock-ups of Preview.h, whose
// texts come from the string table and whose tile points from the tile set.
// The sets are independent, so each is drawn on its own thread.
#include "AppIcon.h"
#include "ArtSet.h"
#include "AtlasWriter.h"
#include "ContactSheet.h"
#include "Preview.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::string assets, review, font, boldFont, layouts, strings, tiles, iconSizes;
};

// "32,48,256" -> {32, 48, 256}; empty when any entry is not a size from 16 to 1024.
std::vector<int> parseSizes(const std::string& text) {
    std::vector<int> sizes;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        char* rest = nullptr;
        const long size = std::strtol(item.c_str(), &rest, 10);
        if (item.empty() || *rest || size < 16 || size > 1024) return {};
        sizes.push_back(static_cast<int>(size));
        start = end + 1;
    }
    return sizes;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* target = nullptr;
        if (arg == "--assets") target = &o.assets;
        if (arg == "--review") target = &o.review;
        if (arg == "--font") target = &o.font;
        if (arg == "--bold-font") target = &o.boldFont;
        if (arg == "--layouts") target = &o.layouts;
        if (arg == "--strings") target = &o.strings;
        if (arg == "--tiles") target = &o.tiles;
        if (arg == "--icon-sizes") target = &o.iconSizes;
        if (!target || i + 1 >= argc) {
            std::fprintf(stderr, "artgen: unexpected argument '%s'\n", arg.c_str());
            return false;
        }
        *target = argv[++i];
    }
    if (o.assets.empty() || o.review.empty() || o.font.empty() || o.boldFont.empty() || o.layouts.empty() ||
        o.strings.empty() || o.tiles.empty() || parseSizes(o.iconSizes).empty()) {
        std::fprintf(stderr,
                     "usage: artgen --assets DIR --review DIR --font FILE --bold-font FILE --layouts DIR"
                     " --strings FILE --tiles FILE --icon-sizes N,N,...\n");
        return false;
    }
    return true;
}

bool makeDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "artgen: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
}

bool readLayout(const std::string& path, std::vector<std::string>& rows) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "artgen: cannot read the layout %s\n", path.c_str());
        return false;
    }
    for (std::string line; std::getline(in, line);)
        rows.push_back(line);
    return true;
}

bool buildSet(const ResourceSet& set, const Options& o, const PreviewTexts& texts) {
    ArtSet art;
    art.set = set;
    art.m = computeMetrics(set);
    if (!loadFonts(o.font, o.boldFont, art.fonts)) return false;
    if (!readLayout(o.layouts + "/classic.layout", art.classicLayout) ||
        !readLayout(o.layouts + "/original.layout", art.originalLayout))
        return false;

    // ARTGEN_TIMES=1 prints how long each stage of each set takes.
    auto t0 = std::chrono::steady_clock::now();
    auto lap = [&](const char* what) {
        if (!std::getenv("ARTGEN_TIMES")) return;
        auto t1 = std::chrono::steady_clock::now();
        std::fprintf(stderr, "%s %s %.0f ms\n", set.directory, what,
                     std::chrono::duration<double, std::milli>(t1 - t0).count());
        t0 = t1;
    };
    drawScreenArt(art);
    drawBoardArt(art);
    drawButtonArt(art);
    drawIconArt(art);
    drawPopupArt(art);
    drawScoreArt(art);
    lap("draw");

    const std::string dir = o.assets + "/" + set.directory;
    if (!makeDirectory(dir)) return false;
    for (Sheet sheet : {Sheet::Background, Sheet::Background2, Sheet::Popup, Sheet::Sprites})
        if (!writeSheet(art, sheet, dir)) return false;
    if (!writePng(art.blank, dir + "/blank.png")) return false;
    lap("sheets");
    if (!writeContactSheet(art, o.review + "/contact-" + set.directory + ".png")) return false;
    const bool ok = writePreviews(art, texts, o.review);
    lap("review pictures");
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    // Checked once here so a missing font is reported once, not by every set.
    for (const std::string* font : {&o.font, &o.boldFont})
        if (!std::ifstream(*font)) {
            std::fprintf(stderr, "artgen: cannot read the font %s\n", font->c_str());
            return 1;
        }
    if (!makeDirectory(o.assets) || !makeDirectory(o.review)) return 1;
    // The texts and points only dress the review mock-ups: a table that does not read
    // is reported, and the game's sprite sheets are drawn all the same.
    PreviewTexts texts;
    if (!texts.load(o.strings, o.tiles))
        std::fprintf(stderr, "artgen: warning: the review mock-ups show keys for missing texts,"
                             " 0 for missing points\n");

    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    for (const ResourceSet& set : kResourceSets)
        workers.emplace_back([&ok, &set, &o, &texts] {
            if (!buildSet(set, o, texts)) ok = false;
        });
    // The program's icon is the same at every resource set: drawn once, beside them.
    const std::string icons = o.assets + "/icons";
    if (!makeDirectory(icons) || !writeAppIcons(o.font, o.boldFont, parseSizes(o.iconSizes), icons))
        ok = false;
    for (std::thread& t : workers)
        t.join();
    return ok ? 0 : 1;
}
