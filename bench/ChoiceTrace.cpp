// Prints the move every strength chooses on every position of the bench games,
// and every turn of whole seeded games between each pair of strengths. Built
// against two versions of the sources (compare_choices.sh builds the other one),
// the two outputs are the same exactly when the two computer players choose
// the same moves. Uses only what the player has offered for long: a Bot, a
// BotMatch and the rule tables.
#include "Bot.h"
#include "BotMatch.h"
#include "Rules.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

void printMove(const char* prefix, const Move& move, int score) {
    std::printf("%s", prefix);
    for (const Put& put : move)
        std::printf(" %d:%c%s", put.pos(), put.tile(), put.joker ? "*" : "");
    std::printf(" = %d\n", score);
}

// The bench games (two strength-4 players from the bench seeds), and at each
// turn the move each of the five strengths would choose on the mover's rack.
void benchPositions(const std::string& lexicon, int games) {
    const std::string file = lexicon + ".trie";
    for (int game = 0; game < games; ++game) {
        srand48(20260101 + game);
        Bot first("Bot 1", file, 4);
        Bot second("Bot 2", file, 4);
        std::vector<std::unique_ptr<Bot>> watchers;
        for (int level = 0; level < Rules::nbBotLevels(); ++level)
            watchers.push_back(std::make_unique<Bot>("Watcher", file, level));
        BotMatch match({&first, &second});
        for (int turn = 0; !match.over(); ++turn) {
            Bot& mover = match.mover();
            for (auto& w : watchers) {
                w->letters = mover.letters;
                Move m = w->getMove();
                char prefix[96];
                std::snprintf(prefix, sizeof prefix,
                              "bench %s game %d turn %d rack %s level %d:", lexicon.c_str(), game, turn,
                              mover.letters.c_str(), w->getBotLevel());
                printMove(prefix, m, w->getScoreMove());
            }
            Move move = mover.getMove();
            match.play(move);
            if (!move.empty())
                for (auto& w : watchers)
                    w->apply(move);
        }
    }
}

// Whole games between the given strengths, every turn printed.
void wholeGame(const std::string& lexicon, const std::vector<int>& levels, long seed) {
    const std::string file = lexicon + ".trie";
    srand48(seed);
    std::vector<std::unique_ptr<Bot>> bots;
    std::vector<Bot*> seats;
    for (int level : levels) {
        bots.push_back(std::make_unique<Bot>("Bot " + std::to_string(bots.size() + 1), file, level));
        seats.push_back(bots.back().get());
    }
    BotMatch match(seats);
    std::string name = "game " + lexicon + " seed " + std::to_string(seed) + " levels";
    for (int level : levels)
        name += " " + std::to_string(level);
    for (int turn = 0; !match.over(); ++turn) {
        Bot& mover = match.mover();
        Move move = mover.getMove();
        std::string prefix = name + " turn " + std::to_string(turn) + " rack " + mover.letters + ":";
        printMove(prefix.c_str(), move, mover.getScoreMove());
        match.play(move);
    }
    for (Bot* b : seats)
        std::printf("%s final %s %d\n", name.c_str(), b->name().c_str(), b->score);
}

} // namespace

// choice_trace LEXICON [BENCH_GAMES [SEEDS]]
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: choice_trace LEXICON [BENCH_GAMES [SEEDS_PER_PAIRING]]\n");
        return 2;
    }
    const std::string lexicon = argv[1];
    const int benchGames = argc > 2 ? std::atoi(argv[2]) : 10;
    const int seeds = argc > 3 ? std::atoi(argv[3]) : 4;
    std::string error;
    if (!Rules::loadAssets(lexicon, "classic", &error)) {
        std::fprintf(stderr, "choice_trace: %s\n", error.c_str());
        return 1;
    }
    benchPositions(lexicon, benchGames);
    const int levels = Rules::nbBotLevels();
    for (int a = 0; a < levels; ++a)
        for (int b = 0; b < levels; ++b)
            for (int s = 0; s < seeds; ++s)
                wholeGame(lexicon, {a, b}, 7000 + 100 * a + 10 * b + s);
    for (int s = 0; s < seeds; ++s) {
        wholeGame(lexicon, {0, 2, 4}, 9100 + s);
        wholeGame(lexicon, {4, 3, 1, 0}, 9200 + s);
    }
    return 0;
}
