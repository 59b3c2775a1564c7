// The game's speed in its real window, release build, private Xvfb, 640 x 960:
//   window_game_bench [--speed K] [--lexicon NAME]
// 1. A whole game of two computer seats (level 4, dealt both blanks, and level 2) shown in the
//    window: the game is handed to lexora as a saved game of no turn yet and
//    resumed from the main menu's continue button, the clock running K times
//    faster (default 20) so the 1.0 s pause after each move is short. The
//    frame times (events, scene step, drawing, presenting; vsync off) give the
//    median and the worst frame, the game screen's set-up frame and the frames
//    of play after it. The game is played twice in one home: first with no
//    lexicon copy in it, then by a new process that finds the copy made. The
//    frames of play during which a computer's search ran (on its worker thread)
//    are shown apart from the others.
// 2. A fresh start: start to the first frame of the main menu, then new game and
//    the set-up screen's play button: the play touch to the first two frames of
//    the game screen (the second is the one with the board, built by the
//    screen's set-up call).
#include "ChildProcess.h"
#include "GameSession.h"
#include "ScreenTwin.h"

#include "Rules.h"
#include "SavingGame.h"
#include "engine/SettingsStore.h"
#include "menus/MainScene.h"
#include "setup/ParamScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Figures {
    double startToFirstFrame = -1;
    std::vector<double> frames;
    std::vector<std::pair<double, double>> touchToScene;
    std::vector<size_t> sceneFromFrame; // from 1
    std::vector<size_t> searchFrames;   // from 1: a computer's search ran during them
};

Figures readFigures(const fs::path& path) {
    Figures f;
    std::ifstream in(path);
    std::string key;
    while (in >> key) {
        if (key == "start_to_first_frame_ms") in >> f.startToFirstFrame;
        if (key == "frame_ms") {
            double ms;
            in >> ms;
            f.frames.push_back(ms);
        }
        if (key == "scene_from_frame") {
            size_t n;
            in >> n;
            f.sceneFromFrame.push_back(n);
        }
        if (key == "background_frame") {
            size_t n;
            in >> n;
            f.searchFrames.push_back(n);
        }
        if (key == "touch_to_scene_ms") {
            double a, b;
            in >> a >> b;
            f.touchToScene.push_back({a, b});
        }
    }
    return f;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Two computer seats and the fourteen tiles of the deal drawn at random from
// the lexicon's tile set, in the settings store of `home`.
bool writeTwoBotGame(const fs::path& home, const std::string& lexicon) {
    setenv("LEXORA_HOME", home.c_str(), 1);
    engine::SettingsStore::resetShared();
    if (!Rules::loadAssets(lexicon, "classic")) return false;
    std::string bag;
    for (int s = 0; s < 256; ++s)
        bag.append(Rules::frequency(Square(s)), char(s));
    srand48(1);
    // The first seat is dealt both blanks: a two-blank rack, the longest search
    // of a turn, is met at once (and again whenever it keeps one).
    std::vector<Square> deal;
    for (Square blank : {Square('*'), Square('*')})
        if (size_t k = bag.find(char(blank)); k != std::string::npos) {
            deal.push_back(blank);
            bag.erase(k, 1);
        }
    for (int i = int(deal.size()); i < 2 * Rules::maxRackTiles(); ++i) {
        size_t k = size_t(double(bag.size()) * drand48());
        deal.push_back(Square(bag[k]));
        bag.erase(k, 1);
    }
    std::string trie = lexicon + ".trie";
    SavingParam::saveLanguageCode("en");
    bool ok = SavingGame::saveGame({}, deal, {{"Bot", 4, "Jack", trie}, {"Bot", 2, "Alex", trie}}, {},
                                   lexicon, "classic");
    engine::SettingsStore::resetShared();
    unsetenv("LEXORA_HOME");
    return ok;
}

bool savedGameOver(GameSession& session) {
    RunResult r = session.cli({"saved"});
    return r.output.find("could restore: no") != std::string::npos ||
           r.output.find("no saved game") != std::string::npos;
}

int failWith(const std::string& why) {
    std::fprintf(stderr, "window_game_bench: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string speed = "20", lexicon = "en_csw12";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--speed")
            speed = argv[i + 1];
        else if (a == "--lexicon")
            lexicon = argv[i + 1];
        else
            return failWith("usage: window_game_bench [--speed K] [--lexicon NAME]");
    }
    InstalledGame game;
    game.program = LEXORA_PROGRAM;
    game.cli = LEXORA_CLI;
    fs::path work = fs::temp_directory_path() / ("lexora-window-bench-" + std::to_string(getpid()));
    const engine::Size window(640, 960);
    const std::vector<std::string> size = {"--size", "640x960"};

    // 1. A whole two-bot game, twice in one home: first with no lexicon copy
    // yet, then in a new process that finds the copy (every game after the first).
    GameSession watch(game, work / "watch");
    std::vector<Figures> watched;
    for (const char* run : {"fresh-home", "copy-made"}) {
        if (!writeTwoBotGame(watch.home(), lexicon)) return failWith("cannot write the two-bot game");
        fs::path stats = work / (std::string("watch-frames-") + run + ".txt");
        std::vector<std::string> args = size;
        args.insert(args.end(), {"--speed", speed, "--frame-stats", stats.string()});
        std::string error;
        if (!watch.launch(error, {}, args)) return failWith(error);
        watch.x().captureSettled(5);
        WindowPoint resume;
        {
            ScreenTwin twin(window, watch.home(), work / "twin");
            twin.show([] { return MainScene::create(); });
            resume = twin.centreOf(static_cast<MainScene*>(twin.screen())->button(MainScene::CONTINUE));
        }
        watch.x().click(resume.x, resume.y);
        int polls = 0;
        while (!savedGameOver(watch) && ++polls < 1200)
            pause(0.1);
        watch.keep(watch.x().captureSettled(3), std::string("end-of-two-bot-game-") + run);
        watch.x().requestClose();
        if (watch.process().wait(30) != std::optional<int>(0))
            return failWith("the game did not end: " + watch.log());
        watched.push_back(readFigures(stats));
    }

    // 2. Start, then new game and play.
    GameSession fresh(game, work / "fresh");
    fs::path freshStats = work / "fresh-frames.txt";
    std::vector<std::string> args = size;
    std::string error;
    args.insert(args.end(), {"--frame-stats", freshStats.string()});
    if (!fresh.launch(error, {}, args)) return failWith(error);
    fresh.x().captureSettled(5);
    WindowPoint newGame, play;
    {
        ScreenTwin twin(window, fresh.home(), work / "twin");
        twin.show([] { return MainScene::create(); });
        newGame = twin.centreOf(static_cast<MainScene*>(twin.screen())->button(MainScene::NEW_GAME));
        twin.show([] { return ParamScene::create(); });
        play = twin.centreOf(static_cast<ParamScene*>(twin.screen())->playButton());
    }
    fresh.x().click(newGame.x, newGame.y);
    fresh.x().captureSettled(5);
    fresh.x().click(play.x, play.y);
    fresh.x().captureSettled(5);
    // A while at rest on the person's turn: the frames of a screen with nothing to do.
    pause(2);
    fresh.x().requestClose();
    if (fresh.process().wait(30) != std::optional<int>(0))
        return failWith("the game did not end: " + fresh.log());
    Figures start = readFigures(freshStats);

    // The game screen builds itself (and replays the saved game) in its second
    // frame; the frames of play are those after it.
    for (size_t run = 0; run < watched.size(); ++run) {
        const Figures& whole = watched[run];
        std::printf(
            "two-bot game at 640x960, clock x%s, %s, %s: %zu frames, median %.2f ms, p99 %.2f ms, "
            "worst %.2f ms, %ld over 16 ms\n",
            speed.c_str(), lexicon.c_str(), run == 0 ? "fresh home" : "home with the lexicon copy",
            whole.frames.size(), percentile(whole.frames, 0.5), percentile(whole.frames, 0.99),
            percentile(whole.frames, 1),
            long(std::count_if(whole.frames.begin(), whole.frames.end(), [](double ms) { return ms > 16; })));
        if (whole.sceneFromFrame.empty()) continue;
        size_t setUp = whole.sceneFromFrame.back() + 1; // 1-based number of the set-up frame
        if (setUp > whole.frames.size()) continue;
        std::vector<double> play(whole.frames.begin() + long(setUp), whole.frames.end());
        std::printf("  game screen set-up frame: %.2f ms; the %zu frames of play after it: median %.2f ms, "
                    "worst %.2f ms\n",
                    whole.frames[setUp - 1], play.size(), percentile(play, 0.5), percentile(play, 1));
        // The frames of play during which a computer's search ran on its worker, and the others.
        std::vector<double> searching, others;
        for (size_t n = setUp + 1; n <= whole.frames.size(); ++n)
            (std::binary_search(whole.searchFrames.begin(), whole.searchFrames.end(), n) ? searching : others)
                .push_back(whole.frames[n - 1]);
        auto over = [](const std::vector<double>& v, double ms) {
            return long(std::count_if(v.begin(), v.end(), [ms](double f) { return f > ms; }));
        };
        std::printf("  while a computer searched: %zu frames, median %.2f ms, worst %.2f ms, %ld over 20 ms; "
                    "the other %zu: median %.2f ms, worst %.2f ms, %ld over 20 ms\n",
                    searching.size(), percentile(searching, 0.5), percentile(searching, 1),
                    over(searching, 20), others.size(), percentile(others, 0.5), percentile(others, 1),
                    over(others, 20));
    }
    std::vector<double> rest(start.frames.end() - std::min<size_t>(start.frames.size(), 60),
                             start.frames.end());
    std::printf("game screen at rest (last %zu frames): median %.2f ms, worst %.2f ms\n", rest.size(),
                percentile(rest, 0.5), percentile(rest, 1));
    std::printf("start to first frame of the main menu: %.1f ms\n", start.startToFirstFrame);
    if (start.touchToScene.size() >= 2) {
        auto [first, second] = start.touchToScene.back();
        std::printf("play button to the game screen: first frame %.1f ms, frame with the board %.1f ms\n",
                    first, second);
    } else {
        std::printf("play button to the game screen: not seen (%zu scene changes after a touch)\n",
                    start.touchToScene.size());
    }
    std::printf("pictures and frame files: %s\n", work.c_str());
    return 0;
}
