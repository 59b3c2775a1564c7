// The saved game's cost per turn: the game rewrites the whole log after every turn,
// so one saveGame of a long game must stay well under 5 ms. Also reading it back
// (what a resume does) and the check that runs before a replay.
//
// The store lives in a fresh temporary directory on the same disk as /tmp, with
// the store's real durability settings (every commit synced).
#include "Rules.h"
#include "SavingGame.h"

#include "engine/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct Game {
    std::vector<Move> moves;
    std::vector<Square> letters;
    std::vector<SavedPlayerStruct> players;
    std::vector<int> scores;
};

// A four-seat game of 40 turns as the turn cycle records it: mostly placements of
// two to five tiles from the mover's rack (one a turn once the bag is empty, so
// that no rack runs dry before the 40th turn), some passes and three-tile
// exchanges, and every draw from the English bag until it runs out.
Game fortyTurnGame() {
    Game g;
    g.players = {{"MainHumanPlayer", -1, "Jack", "us_owl2.trie"},
                 {"Bot", 2, "Alex", "us_owl2.trie"},
                 {"HumanPlayer", -1, "Maria", "us_owl2.trie"},
                 {"Bot", 4, "Sophie", "us_owl2.trie"}};
    Rules::loadAssets("us_owl2", "classic");
    std::deque<Square> bag;
    for (unsigned round = 0; round < 12; ++round)
        for (int s = 0; s < 256; ++s)
            if (Rules::frequency(static_cast<Square>(s)) > round) bag.push_back(static_cast<Square>(s));
    std::vector<std::string> racks(g.players.size());
    auto refill = [&](std::string& rack) {
        while (static_cast<int>(rack.size()) < Rules::maxRackTiles() && !bag.empty()) {
            rack += static_cast<char>(bag.front());
            g.letters.push_back(bag.front());
            bag.pop_front();
        }
    };
    for (std::string& rack : racks)
        refill(rack);
    for (int t = 0; t < 40; ++t) {
        std::string& rack = racks[static_cast<size_t>(t) % racks.size()];
        if (t % 9 == 8) {
            g.moves.push_back({});
            g.scores.push_back(0);
        } else if (t % 9 == 4 && bag.size() >= 7) {
            // The rack is refilled before the exchanged tiles go back into the bag.
            std::string given = rack.substr(0, 3);
            rack.erase(0, 3);
            refill(rack);
            Move m;
            for (char c : given) {
                m.push_back(Put(EXCHANGE_POS, static_cast<Square>(std::tolower(c))));
                bag.push_back(static_cast<Square>(c));
            }
            g.moves.push_back(m);
            g.scores.push_back(0);
        } else {
            size_t n = bag.empty() ? 1 : 2 + t % 4;
            Move m;
            for (size_t i = 0; i < n; ++i) {
                Pos p = (t % 15) * 15 + (t / 15) * 5 + static_cast<int>(i);
                char c = rack[i];
                m.push_back(c == '*' ? Put(p, 'E', true) : Put(p, static_cast<Square>(c)));
            }
            rack.erase(0, n);
            refill(rack);
            g.moves.push_back(m);
            g.scores.push_back(10 + t);
        }
    }
    return g;
}

struct TemporaryHome {
    std::filesystem::path dir;
    TemporaryHome() {
        char name[] = "/tmp/lexora-store-bench-XXXXXX";
        dir = mkdtemp(name);
        setenv("LEXORA_HOME", dir.c_str(), 1);
        engine::SettingsStore::resetShared();
    }
    ~TemporaryHome() {
        engine::SettingsStore::resetShared();
        std::filesystem::remove_all(dir);
    }
};

void BM_SaveGame40Turns(benchmark::State& state) {
    TemporaryHome home;
    const Game g = fortyTurnGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            SavingGame::saveGame(g.moves, g.letters, g.players, g.scores, "us_owl2", "classic"));
    state.counters["bytes"] =
        static_cast<double>(SavingGame::movesToString(g.moves).size() + g.letters.size() * 2);
}
BENCHMARK(BM_SaveGame40Turns)->Unit(benchmark::kMicrosecond);

void BM_ReadGame40Turns(benchmark::State& state) {
    TemporaryHome home;
    const Game g = fortyTurnGame();
    SavingGame::saveGame(g.moves, g.letters, g.players, g.scores, "us_owl2", "classic");
    for (auto _ : state) {
        benchmark::DoNotOptimize(SavingGame::getMoves());
        benchmark::DoNotOptimize(SavingGame::getLettersDrawed());
        benchmark::DoNotOptimize(SavingGame::getPlayers());
        benchmark::DoNotOptimize(SavingGame::getScores());
        benchmark::DoNotOptimize(SavingGame::getDictionnaryFile());
        benchmark::DoNotOptimize(SavingGame::getLayoutStyleFile());
    }
}
BENCHMARK(BM_ReadGame40Turns)->Unit(benchmark::kMicrosecond);

void BM_CheckSavedGame40Turns(benchmark::State& state) {
    TemporaryHome home;
    const Game g = fortyTurnGame();
    SavingGame::saveGame(g.moves, g.letters, g.players, g.scores, "us_owl2", "classic");
    if (!SavingGame::checkSavedGame().sound) state.SkipWithError(SavingGame::checkSavedGame().reason.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(SavingGame::checkSavedGame());
}
BENCHMARK(BM_CheckSavedGame40Turns)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
