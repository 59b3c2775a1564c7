// The saved game's cost per turn: the game rewrites the whole log after every turn,
// so one saveGame of a long game must stay well under 5 ms. Also reading it back
// (what a resume does) and the check that runs before a replay.
//
// The store lives in a fresh temporary directory on the same disk as /tmp, with
// the store's real durability settings (every commit synced).
#include "BagModel.h"
#include "BoardModel.h"
#include "GameRecord.h"
#include "Rules.h"
#include "SavingGame.h"
#include "ScriptedPlayer.h"
#include "TurnCycle.h"

#include "engine/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct Game {
    std::vector<Move> moves;
    std::vector<Square> letters;
    std::vector<SavedPlayerStruct> players;
    std::vector<int> scores;
};

// A four-seat game of 40 turns played through the turn cycle from a fixed draw:
// mostly placements of two to five tiles from the mover's rack (one a turn once
// the bag is empty, so that no rack runs dry before the 40th turn), some passes
// and three-tile exchanges, and every draw from the English bag.
Game fortyTurnGame() {
    Game g;
    g.players = {{"MainHumanPlayer", -1, "Jack", "us_owl2.trie"},
                 {"Bot", 2, "Alex", "us_owl2.trie"},
                 {"HumanPlayer", -1, "Maria", "us_owl2.trie"},
                 {"Bot", 4, "Sophie", "us_owl2.trie"}};
    Rules::loadAssets("us_owl2", "classic");
    GameRecord record;
    LiveGameRecord live(record);
    std::vector<std::unique_ptr<ScriptedPlayer>> seats;
    std::vector<Player*> players;
    for (const SavedPlayerStruct& seat : g.players) {
        seats.push_back(std::make_unique<ScriptedPlayer>(seat));
        players.push_back(seats.back().get());
    }
    BoardModel board;
    BagModel bag;
    srand48(40);
    TurnCycle cycle(players, board, bag, record);
    cycle.deal();
    cycle.nextPlayersTurn();
    for (int t = 0; t < 40; ++t) {
        ScriptedPlayer& mover = *seats[static_cast<size_t>(t) % seats.size()];
        std::vector<Put> given;
        for (size_t i = 0; i < 3 && t % 9 == 4 && bag.nbTilesLeft() >= Rules::maxRackTiles(); ++i)
            given.push_back(Put(EXCHANGE_POS, static_cast<Square>(std::tolower(mover.letters[i]))));
        if (t % 9 == 8) {
            cycle.passPlayerTurn();
        } else if (!given.empty()) {
            cycle.exchangePlayerTurn(given);
        } else {
            size_t n = bag.empty() ? 1 : 2 + t % 4;
            Move m;
            for (size_t i = 0; i < n; ++i) {
                Pos p = (t % 15) * 15 + (t / 15) * 5 + static_cast<int>(i);
                char c = mover.letters[i];
                m.push_back(c == '*' ? Put(p, 'E', true) : Put(p, static_cast<Square>(c)));
            }
            mover.moveScore = 10 + t;
            cycle.playMove(m);
        }
        cycle.nextPlayersTurn();
    }
    g.moves = record.moves;
    g.letters = record.lettersDrawed;
    g.scores = record.scores;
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
