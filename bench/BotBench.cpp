// The computer player on real positions of a game between two strongest bots on
// en_csw12: the time of a whole getMove, and the allocations it makes. Every
// operator new in the process is counted, so "allocs_per_generation" = 0 shows
// that a whole generation (the search and the scoring of every candidate, the
// choice included) allocates nothing; getMove itself only copies the move it
// returns.
#include "Bot.h"
#include "BotMatch.h"
#include "Rules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

const char* const lexicon = "en_csw12";

// One game from a fixed seed: the moves played and the rack before each turn.
struct Game {
    std::vector<Move> moves;
    std::vector<std::string> racks;
};

constexpr long firstSeed = 20260101; // the first game of lexora-cli bench

Game play(long seed) {
    Game g;
    if (!Rules::loadAssets(lexicon, "classic")) {
        std::fprintf(stderr, "bot_bench: cannot read %s.bag or classic.layout\n", lexicon);
        std::exit(1);
    }
    srand48(seed);
    Bot first("Bot 1", std::string(lexicon) + ".trie", 4);
    Bot second("Bot 2", std::string(lexicon) + ".trie", 4);
    BotMatch match({&first, &second});
    while (!match.over()) {
        g.racks.push_back(match.mover().letters);
        Move move = match.mover().getMove();
        g.moves.push_back(move);
        match.play(move);
    }
    return g;
}

const Game& game() {
    static const Game recorded = play(firstSeed);
    return recorded;
}

// The slowest kind of position: the first turn, in the games of lexora-cli
// bench, whose rack holds both blanks (a blank tries every letter on every
// square, and two of them every pair).
struct Position {
    Game game;
    size_t turn = 0;
};

const Position& twoBlanks() {
    static const Position found = [] {
        for (long seed = firstSeed; seed < firstSeed + 10; ++seed) {
            Game g = play(seed);
            for (size_t turn = 0; turn < g.racks.size(); ++turn)
                if (std::count(g.racks[turn].begin(), g.racks[turn].end(), '*') == 2)
                    return Position{g, turn};
        }
        std::fprintf(stderr, "bot_bench: no rack with two blanks in the bench games\n");
        std::exit(1);
    }();
    return found;
}

// A bot that has followed the game `g` up to `turn`, holding that turn's rack.
std::unique_ptr<Bot> botAt(const Game& g, size_t turn) {
    auto bot = std::make_unique<Bot>("Bot", std::string(lexicon) + ".trie", 4);
    for (size_t i = 0; i < turn && i < g.moves.size(); ++i)
        if (!g.moves[i].empty()) bot->apply(g.moves[i]);
    bot->letters = g.racks[std::min(turn, g.racks.size() - 1)];
    return bot;
}

std::unique_ptr<Bot> botAt(size_t turn) {
    return botAt(game(), turn);
}

void setLabel(benchmark::State& state, const Bot& bot) {
    state.SetLabel("rack " + bot.letters);
}

// Allocations made by one call, counted around the call alone so that the
// benchmark library's own bookkeeping stays out.
template <class F> long allocationsOf(F&& call) {
    long before = allocations.load(std::memory_order_relaxed);
    call();
    return allocations.load(std::memory_order_relaxed) - before;
}

void measureGetMove(benchmark::State& state, std::unique_ptr<Bot> bot) {
    setLabel(state, *bot);
    bot->getMove(); // the working rack takes its size on the first turn
    long made = 0;
    long long candidates = bot->candidatesGenerated();
    for (auto _ : state)
        made += allocationsOf([&] { benchmark::DoNotOptimize(bot->getMove()); });
    double runs = static_cast<double>(state.iterations());
    state.counters["allocs_per_getmove"] = static_cast<double>(made) / runs;
    state.counters["candidates"] = static_cast<double>(bot->candidatesGenerated() - candidates) / runs;
}

void measureGeneration(benchmark::State& state, std::unique_ptr<Bot> bot) {
    setLabel(state, *bot);
    bot->generateCandidates(nullptr); // the working rack takes its size on the first turn
    long made = 0;
    long long candidates = bot->candidatesGenerated();
    for (auto _ : state)
        made += allocationsOf([&] { bot->generateCandidates(nullptr); });
    double runs = static_cast<double>(state.iterations());
    state.counters["allocs_per_generation"] = static_cast<double>(made) / runs;
    state.counters["allocations"] = static_cast<double>(made);
    state.counters["candidates"] = static_cast<double>(bot->candidatesGenerated() - candidates) / runs;
}

void BM_GetMove(benchmark::State& state, size_t turn) {
    measureGetMove(state, botAt(turn));
}
void BM_Generation(benchmark::State& state, size_t turn) {
    measureGeneration(state, botAt(turn));
}
void BM_GetMoveTwoBlanks(benchmark::State& state) {
    measureGetMove(state, botAt(twoBlanks().game, twoBlanks().turn));
}
void BM_GenerationTwoBlanks(benchmark::State& state) {
    measureGeneration(state, botAt(twoBlanks().game, twoBlanks().turn));
}

} // namespace

// Turns spread over the game, the first three whose rack holds a blank (the
// slow ones: a blank tries every letter on every square), and the first rack
// of the bench games with both blanks.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<size_t> chosen = {0, 4, 8, 12, 16, 20, 24};
    for (size_t turn = 0, blanks = 0; turn < game().racks.size() && blanks < 3; ++turn)
        if (game().racks[turn].find('*') != std::string::npos &&
            std::find(chosen.begin(), chosen.end(), turn) == chosen.end()) {
            chosen.push_back(turn);
            ++blanks;
        }
    for (size_t turn : chosen) {
        if (turn >= game().racks.size()) continue;
        std::string suffix = "/turn:" + std::to_string(turn);
        benchmark::RegisterBenchmark(("BM_GetMove" + suffix).c_str(), BM_GetMove, turn)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Generation" + suffix).c_str(), BM_Generation, turn)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_GetMove/two_blanks", BM_GetMoveTwoBlanks)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Generation/two_blanks", BM_GenerationTwoBlanks)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
