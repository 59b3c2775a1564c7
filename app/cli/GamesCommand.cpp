// lexora-cli games: the archive of finished games, newest first, one line each:
//   N DATE LEXICON LAYOUT NAME:TOTAL ...   (N for --game of review and export)
#include "Commands.h"

#include "GameArchive.h"
#include "GameChoice.h"

#include <cstdio>

namespace {

int runGames(const std::vector<std::string>& args) {
    ArgParser parser(args, {"--home"});
    if (parser.failed()) return EXIT_USAGE;
    if (!useHome(parser)) return EXIT_USAGE;
    if (!storeExists()) return 0; // the game has never run here: no game yet
    int n = 0;
    for (const PlayedGame& game : GameArchive::games()) {
        std::string line = std::to_string(++n) + " " + game.date + " " + game.lexicon + " " + game.layout;
        std::vector<int> totals = game.totals();
        for (size_t i = 0; i < game.seats.size(); ++i)
            line += " " + game.seats[i].name + ":" + std::to_string(totals[i]);
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

} // namespace

const Command gamesCommand = {
    "games", "[--home DIR]",
    "list the finished games kept, newest first: N DATE LEXICON LAYOUT NAME:TOTAL ...", runGames};
