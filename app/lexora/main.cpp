// lexora: the game in a desktop window that behaves like a phone screen (the
// mouse is the finger, Escape the Back key, the keyboard the on-screen keyboard).
//
//   lexora [--size WxH] [--home DIR] [--frames N]
#include "NativeEntry.h"

#include "engine/SdlView.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>


// The status that tells a launcher to fall back to the terminal tool: no window
// could be opened at all (no display, or one that cannot be reached).
constexpr int EXIT_NO_WINDOW = 3;
namespace {

const char usage[] =
    "usage: lexora [--size WxH] [--home DIR] [--frames N]\n"
    "  --size WxH   the drawing surface in pixels (default 640x960, or smaller to fit the screen)\n"
    "  --home DIR   the writable directory: settings, saved game, lexicon copies\n"
    "  --frames N   stop after N frames (measurements)\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "lexora: %s\n%s", message.c_str(), usage);
    return 2;
}

// A whole decimal number in [low, high], nothing else.
bool parseNumber(const std::string& text, long low, long high, long& out) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::strtol(text.c_str(), nullptr, 10);
    return out >= low && out <= high;
}

} // namespace

int main(int argc, char** argv) {
    long width = 0, height = 0, frames = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg != "--size" && arg != "--home" && arg != "--frames") return fail("unknown option " + arg);
        if (i + 1 >= argc) return fail(arg + " needs a value");
        std::string value = argv[++i];
        if (arg == "--size") {
            auto x = value.find('x');
            if (x == std::string::npos || !parseNumber(value.substr(0, x), 100, 8192, width) ||
                !parseNumber(value.substr(x + 1), 100, 8192, height))
                return fail("--size wants WIDTHxHEIGHT in pixels, each from 100 to 8192, e.g. 640x960");
        } else if (arg == "--home") {
            std::error_code ec;
            std::filesystem::create_directories(value, ec);
            if (value.empty() || !std::filesystem::is_directory(value, ec))
                return fail("--home " + value + " is not a directory that can be made");
            setenv("LEXORA_HOME", value.c_str(), 1);
        } else if (!parseNumber(value, 1, 100000000, frames)) {
            return fail("--frames wants a whole number of frames");
        }
    }

    engine::SdlView::Options options;
    options.frameLimit = static_cast<unsigned long>(frames);
    engine::SdlView view(options);
    if (!view.ok()) {
        std::fprintf(stderr, "lexora: cannot open a window: %s\n", view.error().c_str());
        return EXIT_NO_WINDOW;
    }
    if (width == 0) {
        engine::Size fitted = engine::SdlView::fitToDisplay(engine::Size(640, 960));
        width = static_cast<long>(fitted.width);
        height = static_cast<long>(fitted.height);
    }
    // The host's part: hand the surface to the native entry, which runs the game.
    nativeInit(static_cast<int>(width), static_cast<int>(height));
    if (!view.renderer()) {
        std::fprintf(stderr, "lexora: cannot draw in a window: %s\n", view.error().c_str());
        return 1;
    }
    return 0;
}
