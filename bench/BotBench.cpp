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

const Game& game() {
    static const Game recorded = [] {
        Game g;
        if (!Rules::loadAssets(lexicon, "classic")) {
            std::fprintf(stderr, "bot_bench: cannot read %s.bag or classic.layout\n", lexicon);
            std::exit(1);
        }
        srand48(20260101);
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
    }();
    return recorded;
}

// A bot that has followed the game up to `turn`, holding that turn's rack.
std::unique_ptr<Bot> botAt(size_t turn) {
    const Game& g = game();
    auto bot = std::make_unique<Bot>("Bot", std::string(lexicon) + ".trie", 4);
    for (size_t i = 0; i < turn && i < g.moves.size(); ++i)
        if (!g.moves[i].empty()) bot->apply(g.moves[i]);
    bot->letters = g.racks[std::min(turn, g.racks.size() - 1)];
    return bot;
}

void setLabel(benchmark::State& state, size_t turn) {
    state.SetLabel("rack " + game().racks[std::min(turn, game().racks.size() - 1)]);
}

// Allocations made by one call, counted around the call alone so that the
// benchmark library's own bookkeeping stays out.
template <class F> long allocationsOf(F&& call) {
    long before = allocations.load(std::memory_order_relaxed);
    call();
    return allocations.load(std::memory_order_relaxed) - before;
}

void BM_GetMove(benchmark::State& state, size_t turn) {
    auto bot = botAt(turn);
    setLabel(state, turn);
    bot->getMove(); // the working rack takes its size on the first turn
    long made = 0;
    long long candidates = bot->candidatesGenerated();
    for (auto _ : state)
        made += allocationsOf([&] { benchmark::DoNotOptimize(bot->getMove()); });
    double runs = static_cast<double>(state.iterations());
    state.counters["allocs_per_getmove"] = static_cast<double>(made) / runs;
    state.counters["candidates"] = static_cast<double>(bot->candidatesGenerated() - candidates) / runs;
}

void BM_Generation(benchmark::State& state, size_t turn) {
    auto bot = botAt(turn);
    setLabel(state, turn);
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

} // namespace

// Turns spread over the game, and the first three whose rack holds a blank (the
// slow ones: a blank tries every letter on every square).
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
