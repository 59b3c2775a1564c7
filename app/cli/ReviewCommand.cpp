// lexora-cli review: each turn of a game beside the best placement its rack
// allowed (by score), one line per turn, then the points each seat left:
//   review T NAME MOVE SCORE BEST BEST_SCORE LEFT
//   left NAME POINTS
// MOVE and BEST are "COORD WORD", "pass" or "exchange LETTERS", so the number of
// fields varies: BEST_SCORE and LEFT are always the last two.
#include "Commands.h"

#include "GameChoice.h"
#include "GameFiles.h"
#include "GameReview.h"

#include <cstdio>

namespace {

int runReview(const std::vector<std::string>& args) {
    ArgParser parser(args, {"--home", "--game"});
    if (parser.failed()) return EXIT_USAGE;
    if (!useHome(parser)) return EXIT_USAGE;
    int status = 0;
    std::optional<PlayedGame> game = chooseGame(parser, status);
    if (!game) return status;
    if (!lexiconAvailable(game->lexicon + ".trie")) return 1;
    GameReview review(*game);
    for (int t = 0; t < review.turns(); ++t) {
        const PlayedTurn& turn = game->turns[t];
        const GameReview::Best& best = review.best(t);
        std::printf("review %d %s %s %d %s %d %d\n", t + 1, game->seats[turn.seat].name.c_str(),
                    review.playedText(t).c_str(), turn.score, best.text.c_str(), best.score,
                    review.pointsLeft(t));
    }
    for (size_t seat = 0; seat < game->seats.size(); ++seat)
        std::printf("left %s %d\n", game->seats[seat].name.c_str(),
                    review.summary(static_cast<int>(seat)).pointsLeft);
    return 0;
}

} // namespace

const Command reviewCommand = {
    "review", "[--home DIR] [--game N]",
    "each turn of a game beside the best placement its rack allowed and the points left (the game in "
    "progress, else the newest finished one; N as games lists them)",
    runReview};
