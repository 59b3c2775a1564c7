// lexora: the game in a desktop window that behaves like a phone screen (the
// mouse is the finger, Escape the Back key, the keyboard the on-screen keyboard).
//
//   lexora [--size WxH] [--home DIR] [--frames N] [--speed K] [--frame-stats FILE]
#include "ArgParser.h"
#include "NativeEntry.h"

#include "engine/FileUtils.h"
#include "engine/SdlView.h"
#include "play/ComputerSearch.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// The status that tells a launcher to fall back to the terminal tool: no window
// could be opened at all (no display, or one that cannot be reached).
constexpr int EXIT_NO_WINDOW = 3;

namespace {

const char usage[] =
    "usage: lexora [--size WxH] [--home DIR] [--frames N] [--speed K] [--frame-stats FILE]\n";

const char help[] = "Lexora: a crossword tile game for two to five seats (people or computer\n"
                    "opponents) sharing one screen. The window behaves like a phone: the mouse\n"
                    "is the finger, Escape is the Back key, the keyboard types names. The game\n"
                    "is saved after every turn; closing the window ends the program and the\n"
                    "main menu offers to continue next time.\n"
                    "\n"
                    "options:\n"
                    "  --size WxH          the window in pixels (default 640x960); either is shrunk to fit\n"
                    "                      the screen, keeping its proportions\n"
                    "  --home DIR          where the settings, statistics and saved game live\n"
                    "                      (default $LEXORA_HOME, else $XDG_DATA_HOME/lexora, else\n"
                    "                      ~/.local/share/lexora)\n"
                    "  --frames N          end after N frames\n"
                    "  --speed K           run the game's clock K times faster (tests, measurements)\n"
                    "  --frame-stats FILE  write the frame times to FILE at the end, vsync off\n"
                    "  --help              this text\n"
                    "\n"
                    "environment: LEXORA_ASSETS names the directory of the game's files when they\n"
                    "are not beside the program (../share/lexora or ../assets).\n"
                    "lexora-cli is the terminal tool: lexora-cli help lists what it does.\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "lexora: %s\n%slexora --help tells more.\n", message.c_str(), usage);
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

bool parseFactor(const std::string& text, double low, double high, double& out) {
    if (text.empty()) return false;
    char* rest = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &rest);
    return errno == 0 && *rest == '\0' && std::isfinite(out) && out >= low && out <= high;
}

} // namespace

int main(int argc, char** argv) {
    ArgParser args(std::vector<std::string>(argv + 1, argv + argc),
                   {"--size", "--home", "--frames", "--speed", "--frame-stats"}, {"--help"});
    const auto positional = args.positionals();
    const bool shortHelp = positional.size() == 1 && positional[0] == "-h";
    if (args.flag("--help") || (shortHelp && args.ok())) {
        std::fputs(usage, stdout);
        std::fputs(help, stdout);
        return 0;
    }
    if (!args.ok()) return fail(args.error());
    // The window takes options only.
    if (!positional.empty()) return fail("unknown option " + positional[0]);

    long width = 0, height = 0, frames = 0;
    engine::SdlView::Options options;
    if (auto value = args.value("--size")) {
        auto x = value->find('x');
        if (x == std::string::npos || !parseNumber(value->substr(0, x), 100, 8192, width) ||
            !parseNumber(value->substr(x + 1), 100, 8192, height))
            return fail("--size wants WIDTHxHEIGHT in pixels, each from 100 to 8192, e.g. 640x960");
    }
    if (auto value = args.value("--home")) {
        std::error_code ec;
        if (!value->empty()) std::filesystem::create_directories(*value, ec);
        if (value->empty() || !std::filesystem::is_directory(*value, ec))
            return fail("--home " + *value +
                        " is not a directory and cannot be made; give a writable directory");
        setenv("LEXORA_HOME", value->c_str(), 1);
    }
    if (auto value = args.value("--frames"))
        if (!parseNumber(*value, 1, 100000000, frames))
            return fail("--frames wants a whole number of frames");
    if (auto value = args.value("--speed"))
        if (!parseFactor(*value, 0.01, 1000, options.clockRate))
            return fail("--speed wants a factor from 0.01 to 1000, e.g. 10");
    if (auto value = args.value("--frame-stats")) {
        if (value->empty()) return fail("--frame-stats wants a file name");
        options.frameStatsPath = *value;
        // The figure is the work of a frame, not the wait for the screen.
        options.vsync = false;
    }

    // Without its files the game would open a black window; say where it looked.
    if (engine::fullPathForAsset("strings.plist").empty()) {
        std::fprintf(stderr,
                     "lexora: the game's files are not in %s; reinstall Lexora, or set LEXORA_ASSETS to the\n"
                     "directory that holds strings.plist\n",
                     engine::assetRoot().c_str());
        return 1;
    }
    std::string home = engine::writablePath();
    if (access(home.c_str(), W_OK) != 0) {
        std::fprintf(stderr,
                     "lexora: cannot write in %s (%s), where the game is saved; make it writable or choose\n"
                     "another place with --home DIR\n",
                     home.c_str(), std::strerror(errno));
        return 1;
    }

    // In a window a computer's turn never holds a frame: it thinks on a worker thread.
    ComputerSearch::setOffFrame(true);
    options.frameLimit = static_cast<unsigned long>(frames);
    options.iconPath = engine::fullPathForAsset("icons/lexora-128.png");
    engine::SdlView view(options);
    if (!view.ok()) {
        std::fprintf(stderr,
                     "lexora: cannot open a window: %s\n"
                     "Start it from a desktop session (DISPLAY names the X server); the terminal tool\n"
                     "lexora-cli works without one.\n",
                     view.error().c_str());
        return EXIT_NO_WINDOW;
    }
    // A window larger than the screen would put the menu bar out of reach: the
    // size asked for (or the default) shrinks to fit, keeping its proportions.
    engine::Size wanted = width == 0 ? engine::Size(640, 960) : engine::Size(float(width), float(height));
    engine::Size fitted = engine::SdlView::fitToDisplay(wanted);
    width = static_cast<long>(fitted.width);
    height = static_cast<long>(fitted.height);
    // The host's part: hand the surface to the native entry, which runs the game.
    nativeInit(static_cast<int>(width), static_cast<int>(height));
    if (!view.renderer()) {
        std::fprintf(stderr, "lexora: cannot draw in a window: %s\n", view.error().c_str());
        return 1;
    }
    return 0;
}
