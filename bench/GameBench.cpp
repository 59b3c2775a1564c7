// The game screen's costs, in the release build:
//   BM_NewGame/5            set-up of a new five-seat game (initLoad: rules, views, five
//                           lexicons, the deal, and the first computer's move)
//   BM_RestoreGame/60       the same for a saved game of 60 turns replayed
//   BM_FrameFullBoard/0     a frame in a real window (private Xvfb) of the game screen with
//                           every square covered but five a person has just laid tiles on,
//                           the last move marked, the badge asked of MoveCheck each frame
//   BM_FrameFullBoard/1     the same full board with the score details open
//   BM_CliWholeGame         lexora-cli play --seats bot:4,bot:4 from start to exit
//   BM_ReplayGrowth         200 games one after another through the replay action; the
//                           resident memory after the last against after the tenth
// Times are wall times; the counters give the median of the iterations (median_ms), and
// for the frames the worst one (worst_ms).
#include "XvfbServer.h"

#include "Constants.h"
#include "Player.h"
#include "Rules.h"
#include "SavingGame.h"
#include "common/Resource.h"
#include "play/Board.h"
#include "play/GameScene.h"
#include "play/HumanPlayer.h"
#include "play/MoveBadge.h"
#include "play/Score.h"

#include "engine/FileUtils.h"
#include "engine/HeadlessView.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SdlView.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

XvfbServer* server = nullptr;
std::string serverError;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

std::vector<SavedPlayerStruct> bots(int count, int level) {
    std::vector<SavedPlayerStruct> seats;
    for (int i = 0; i < count; ++i)
        seats.push_back({"Bot", level, BOT_NAMES[i], "fr_ods6.trie"});
    return seats;
}

// A private home for the settings store and the lexicon copies.
struct BenchHome {
    fs::path dir = fs::temp_directory_path() / ("lexora-game-bench-" + std::to_string(getpid()));
    BenchHome() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("LEXORA_HOME", dir.c_str(), 1);
        engine::SettingsStore::resetShared();
    }
    ~BenchHome() {
        engine::SettingsStore::resetShared();
        fs::remove_all(dir);
    }
};

// The game screen on a headless window, as the terminal tool runs it.
struct Headless {
    engine::HeadlessView view{engine::Size(640, 960)};
    Headless() {
        engine::SceneManager& m = engine::SceneManager::shared();
        m.attachView(&view);
        tagResource resource = chooseResource();
        engine::setResourceDirectory(resource.directory);
        m.setContentScaleFactor(resource.size.width / 640);
    }
    // Puts a new game screen in place; its set-up runs on the next frame.
    void open(GameOptions options) {
        engine::SceneManager::shared().replaceScene(GameScene::scene(std::move(options)));
        view.advance(0);
    }
};

void BM_NewGame(benchmark::State& state) {
    BenchHome home;
    Headless screen;
    std::vector<double> times;
    long seed = 1;
    for (auto _ : state) {
        GameOptions o;
        o.setup = GameSetup{bots(int(state.range(0)), 4), "fr_ods6", "classic"};
        o.seed = seed++;
        screen.open(o);
        auto start = Clock::now();
        screen.view.advance(0); // initLoad
        double t = seconds(start, Clock::now());
        state.SetIterationTime(t);
        times.push_back(t * 1000);
        if (!GameScene::getInstance() || !GameScene::getInstance()->isLoaded())
            state.SkipWithError("no game");
    }
    state.counters["median_ms"] = median(times);
}

// The records of a saved game once it holds `turns` turns.
struct SavedAt : TurnListener {
    size_t turns;
    std::vector<Move> moves;
    std::vector<Square> letters;
    std::vector<SavedPlayerStruct> players;
    std::vector<int> scores;
    explicit SavedAt(size_t n) : turns(n) {}
    void turnEnded(Player&) override {
        if (!moves.empty() || GameScene::getInstance()->moves.size() != turns) return;
        moves = SavingGame::getMoves();
        letters = SavingGame::getLettersDrawed();
        players = SavingGame::getPlayers();
        scores = SavingGame::getScores();
    }
};

void BM_RestoreGame(benchmark::State& state) {
    BenchHome home;
    Headless screen;
    const size_t turns = size_t(state.range(0));
    // Five of the weakest computers lay few tiles a turn: a game long enough to save 60 turns.
    SavedAt saved(turns);
    GameOptions o;
    o.setup = GameSetup{bots(5, 0), "fr_ods6", "classic"};
    o.seed = 11;
    o.observer = &saved;
    screen.open(o);
    for (int i = 0; i < 400 && saved.moves.empty(); ++i)
        screen.view.advance(1.0f);
    if (saved.moves.size() != turns) {
        state.SkipWithError("the game ended before the turns wanted");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        SavingGame::saveGame(saved.moves, saved.letters, saved.players, saved.scores, "fr_ods6", "classic");
        GameOptions resume;
        resume.resume = true;
        screen.open(resume);
        auto start = Clock::now();
        screen.view.advance(0); // initLoad with the replay
        double t = seconds(start, Clock::now());
        state.SetIterationTime(t);
        times.push_back(t * 1000);
        GameScene* game = GameScene::getInstance();
        if (!game || game->restoring || game->moves.size() < turns) state.SkipWithError("not restored");
    }
    state.counters["median_ms"] = median(times);
}

// Arg 0: a person lays five tiles on the last free squares of a full board, the
// last move's tiles marked; each frame asks MoveCheck again for the badge (as
// every drop does) and draws. Arg 1: the score details pulled down over the board.
void BM_FrameFullBoard(benchmark::State& state) {
    if (!server) {
        state.SkipWithError(serverError.c_str());
        return;
    }
    const bool laying = state.range(0) == 0;
    BenchHome home;
    engine::SdlView::Options options;
    options.title = "bench";
    options.vsync = false;
    engine::SdlView view(options);
    view.setFrameSize(engine::Size(640, 960));
    if (!view.renderer()) {
        state.SkipWithError(view.error().c_str());
        return;
    }
    engine::SceneManager& m = engine::SceneManager::shared();
    m.attachView(&view);
    engine::setResourceDirectory(chooseResource().directory);
    m.setContentScaleFactor(1);
    GameOptions o;
    std::vector<SavedPlayerStruct> seats = bots(laying ? 4 : 5, 4);
    if (laying) seats.insert(seats.begin(), {"MainHumanPlayer", -1, "Ann", "fr_ods6.trie"});
    o.setup = GameSetup{seats, "fr_ods6", "classic"};
    o.seed = 5;
    m.runWithScene(GameScene::scene(o));
    m.drawFrame(0);
    m.drawFrame(0);
    GameScene* game = GameScene::getInstance();
    for (int i = 0; i < 10 && (!laying || !game->currentPerson()); ++i)
        m.drawFrame(1.0f);
    HumanPlayer* person = game->currentPerson();
    if (laying && !person) {
        state.SkipWithError("no person's turn");
        return;
    }
    // Every free square covered, as at the end of a long game, but for the five
    // the person lays on (the first free run of five in a row).
    game->holdTurns();
    Board& board = *game->getBoard();
    std::vector<Pos> free;
    if (laying)
        for (Pos p = 0; p + 4 < Rules::numFields() && free.empty(); ++p) {
            bool run = p % Rules::xsize() + 4 < Rules::xsize();
            for (int k = 0; k < 5 && run; ++k)
                run = board.empty(p + k);
            if (run)
                for (int k = 0; k < 5; ++k)
                    free.push_back(p + k);
        }
    Move rest;
    for (Pos p = 0; p < Rules::numFields(); ++p)
        if (board.empty(p) && std::find(free.begin(), free.end(), p) == free.end())
            rest.push_back(Put(p, Square('A' + p % 26)));
    board.apply(rest, true, false);
    if (laying) {
        std::vector<Pos> marked(rest.size() < 7 ? rest.size() : 7);
        for (size_t i = 0; i < marked.size(); ++i)
            marked[i] = rest[i].pos();
        board.markSquares(marked);
        person->letters = "ETAISNR";
        person->displayTilesFromLetters();
        for (int k = 0; k < 5; ++k)
            person->dropOnBoard(k, free[size_t(k)], engine::Point(0, 0));
        game->refreshMoveBadge();
    } else {
        // The details pulled down.
        engine::Sprite* strip = game->getScore()->getStrip();
        engine::Point at = strip->convertToWorldSpace(engine::Point(strip->contentSize().width / 2, 2));
        m.touchDispatcher().began(0, at);
        m.touchDispatcher().ended(0, at);
    }
    for (int i = 0; i < 4; ++i)
        m.drawFrame(0.1f);
    view.renderFrame();
    if (laying && !game->getMoveBadge()->isVisible()) {
        state.SkipWithError("no badge");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        auto start = Clock::now();
        view.pumpEvents(nullptr);
        if (laying) game->refreshMoveBadge();
        view.renderFrame();
        double t = seconds(start, Clock::now());
        state.SetIterationTime(t);
        times.push_back(t * 1000);
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(view.renderer(), &info) == 0) state.SetLabel(info.name);
    state.counters["median_ms"] = median(times);
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["tiles"] = double(Rules::numFields());
    m.reset();
}

void BM_CliWholeGame(benchmark::State& state) {
    fs::path self = fs::read_symlink("/proc/self/exe");
    std::string program = (self.parent_path() / "lexora-cli").string();
    fs::path home = fs::temp_directory_path() / ("lexora-cli-bench-" + std::to_string(getpid()));
    fs::remove_all(home);
    std::vector<double> times;
    long seed = 1;
    for (auto _ : state) {
        std::vector<std::string> args = {program,       "play",       "--seats",
                                         "bot:4,bot:4", "--seed",     std::to_string(seed++),
                                         "--home",      home.string()};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        auto start = Clock::now();
        pid_t pid;
        int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            state.SkipWithError(("cannot start " + program).c_str());
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        double t = seconds(start, Clock::now());
        state.SetIterationTime(t);
        times.push_back(t * 1000);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("lexora-cli play failed");
            break;
        }
    }
    state.counters["median_ms"] = median(times);
    fs::remove_all(home);
}

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_ReplayGrowth(benchmark::State& state) {
    BenchHome home;
    Headless screen;
    long afterTenth = 0, afterLast = 0;
    const int games = int(state.range(0));
    for (auto _ : state) {
        GameOptions o;
        o.setup = GameSetup{bots(2, 4), "fr_ods6", "classic"};
        screen.open(o);
        screen.view.advance(0);
        for (int game = 1; game <= games; ++game) {
            GameScene* scene = GameScene::getInstance();
            while (!scene->isGameOver())
                screen.view.advance(1.0f);
            if (game == 10) afterTenth = residentKilobytes();
            if (game == games) break;
            scene->replayCallback();
            screen.view.advance(0);
            screen.view.advance(0);
        }
        afterLast = residentKilobytes();
    }
    state.counters["rss_after_10_kb"] = double(afterTenth);
    state.counters["rss_after_last_kb"] = double(afterLast);
    state.counters["growth_kb"] = double(afterLast - afterTenth);
}

} // namespace

BENCHMARK(BM_NewGame)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RestoreGame)->Arg(60)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_FrameFullBoard)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CliWholeGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ReplayGrowth)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::setLogSink([](const char*, const char*) {});
    unsetenv("LEXORA_ASSETS");
    XvfbServer xvfb;
    if (xvfb.start(serverError, "1024x1024x24")) {
        xvfb.useForThisProcess();
        server = &xvfb;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
