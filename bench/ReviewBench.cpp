// The post-game review's opening, in the release build:
//   BM_ReviewOpen40   a 40-turn game's review made and its first page worked out:
//                     the boards of the 40 turns, the lexicon opened for the search
//                     and one generation (the first turn's best placement). The
//                     other turns are worked out when they are shown.
//   BM_ReviewAllTurns the same review with every turn's best worked out (the summary
//                     page), for scale.
// The lexicon's copy in the writable directory is made before the timing, as the
// game has made it by the time its end popup offers the review.
#include "BotMatch.h"
#include "GameReview.h"
#include "PlayedGame.h"
#include "Rules.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

const char* const lexicon = "us_owl2";

// The first 40 turns of a game between two computers from a fixed seed.
PlayedGame fortyTurns() {
    if (!Rules::loadAssets(lexicon, "classic")) {
        std::fprintf(stderr, "review_bench: cannot read %s.bag or classic.layout\n", lexicon);
        std::exit(1);
    }
    for (long seed = 20261225;; ++seed) {
        srand48(seed);
        Bot first("Ann", std::string(lexicon) + ".trie", 1);
        Bot second("Bob", std::string(lexicon) + ".trie", 2);
        BotMatch match({&first, &second});
        while (!match.over())
            match.play(match.mover().getMove());
        const GameRecord& record = match.gameRecord();
        if (record.moves.size() < 40) continue;
        std::vector<SavedPlayerStruct> seats{{"Bot", 1, "Ann", std::string(lexicon) + ".trie"},
                                             {"Bot", 2, "Bob", std::string(lexicon) + ".trie"}};
        PlayedGame game =
            playedGameFromLog(record.moves, record.lettersDrawed, seats, record.scores, lexicon, "classic");
        game.turns.resize(40);
        game.ends.clear();
        return game;
    }
}

const PlayedGame& game() {
    static const PlayedGame played = [] {
        const std::filesystem::path home =
            std::filesystem::temp_directory_path() / ("lexora-review-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(home);
        setenv("LEXORA_HOME", home.c_str(), 1);
        PlayedGame g = fortyTurns();
        GameReview warm(g); // makes the lexicon's copy
        warm.best(0);
        return g;
    }();
    return played;
}

void BM_ReviewOpen40(benchmark::State& state) {
    const PlayedGame& g = game();
    for (auto _ : state) {
        GameReview review(g);
        benchmark::DoNotOptimize(review.best(0).score);
    }
    state.SetLabel("40 turns");
}
BENCHMARK(BM_ReviewOpen40)->Unit(benchmark::kMillisecond);

void BM_ReviewAllTurns(benchmark::State& state) {
    const PlayedGame& g = game();
    for (auto _ : state) {
        GameReview review(g);
        int left = 0;
        for (size_t seat = 0; seat < g.seats.size(); ++seat)
            left += review.summary(static_cast<int>(seat)).pointsLeft;
        benchmark::DoNotOptimize(left);
    }
}
BENCHMARK(BM_ReviewAllTurns)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
