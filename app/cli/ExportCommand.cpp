// lexora-cli export: a game as a GCG file (GcgText.h), to FILE or the standard output.
#include "Commands.h"

#include "GameChoice.h"
#include "GcgText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

int runExport(const std::vector<std::string>& args) {
    ArgParser parser(args, {"--home", "--game"});
    if (parser.failed(true)) return EXIT_USAGE;
    if (parser.positionals().size() > 1) {
        std::fprintf(stderr, "lexora-cli: export writes one FILE\n");
        return EXIT_USAGE;
    }
    if (!useHome(parser)) return EXIT_USAGE;
    int status = 0;
    std::optional<PlayedGame> game = chooseGame(parser, status);
    // chooseGame() has already printed the reason and set the status, 1 or 2.
    if (!game) return status;
    const std::string text = gcgText(*game);
    if (parser.positionals().empty()) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    const std::string& path = parser.positionals()[0];
    // Opening empties an existing FILE, so it waits until the game is found and its text is built.
    // Binary mode keeps the line ends as gcgText() made them.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing writes out what is still buffered, so a full disk may show only now; the stream is
    // tested after this for that reason.
    out.close();
    if (!out) {
        // A stream can fail without setting errno, and then the general wording is used.
        std::fprintf(stderr, "lexora-cli: cannot write %s: %s\n", path.c_str(),
                     errno ? std::strerror(errno) : "write error");
        return 1;
    }
    return 0;
}

} // namespace

const Command exportCommand = {
    "export", "[--home DIR] [--game N] [FILE]",
    "write a game as GCG to FILE or the standard output (the game in progress, else the newest finished one)",
    runExport};
