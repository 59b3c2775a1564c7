// Frame time of the sdl back end and the time from program start to the first
// frame, both in a private virtual X server.
//
//   frame_bench [--benchmark_filter=...]
// BM_Frame/<scene>_<driver>: one frame of 400 atlas sprites and 100 labels, vsync
// off (the figure is the drawing work, not the wait for the screen).
//   board: what the game screen draws: the full-window background, then 400
//     board squares and tiles at the board's half scale, 100 tile and score labels;
//   mixed: every frame of the sprite sheet in turn at full size, the logo and the
//     wide buttons included (about eight windows' worth of blended pixels).
// Counter label_renders: texts rendered per label over the whole run (1 = once).
// BM_StartToFirstFrame: lexora --frames 1 started and ended; "first_frame_ms" is
// the program's own figure from its start to its first frame shown.
#include "XvfbServer.h"

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SdlView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

XvfbServer* server = nullptr;
std::string serverError;

std::vector<std::string> frameNames(const std::string& plist) {
    std::vector<std::string> names;
    auto list = engine::PropertyList::readAsset(plist);
    if (!list) return names;
    if (const auto* frames = list->find("frames"))
        for (auto& entry : frames->entries())
            names.push_back(entry.first);
    return names;
}

void BM_Frame(benchmark::State& state, bool board, const char* driver) {
    if (!server) {
        state.SkipWithError(serverError.c_str());
        return;
    }
    const float W = 640, H = 960;
    engine::SdlView::Options options;
    options.title = "bench";
    options.vsync = false;
    options.renderDriver = driver;
    engine::SdlView view(options);
    view.setFrameSize(engine::Size(W, H));
    if (!view.renderer()) {
        state.SkipWithError(view.error().c_str());
        return;
    }
    auto& m = engine::SceneManager::shared();
    m.attachView(&view);
    m.setContentScaleFactor(1);
    engine::setResourceDirectory("iPhoneHD");
    engine::SpriteFrameCache::shared().addFramesFromFile("lexoraSprites.plist", "lexoraSprites.png");
    engine::SpriteFrameCache::shared().addFramesFromFile("lexoraBackground.plist", "lexoraBackground.png");
    std::vector<std::string> names = frameNames("lexoraSprites.plist");
    if (names.empty()) {
        state.SkipWithError("no sprite atlas in the build's assets (iPhoneHD/lexoraSprites)");
        return;
    }
    if (board)
        names = {"square.png", "square_DL.png", "square_TW.png",
                 "tiles.png",  "square_DW.png", "square_TL.png"};
    auto scene = engine::Scene::create();
    if (board) {
        auto background = engine::Sprite::createWithSpriteFrameName("background.png");
        background->setAnchorPoint(engine::Point(0, 0));
        scene->addChild(background, -1);
    }
    for (int i = 0; i < 400; ++i) {
        auto sprite = engine::Sprite::createWithSpriteFrameName(names[size_t(i) % names.size()]);
        sprite->setPosition(engine::Point(float(i % 20) * W / 20 + 16, float(i / 20) * H / 20 + 16));
        if (board) sprite->setScale(0.5f);
        scene->addChild(sprite);
    }
    std::vector<engine::RefPtr<engine::Label>> labels;
    for (int i = 0; i < 100; ++i) {
        std::string text = board ? std::string(1, char('A' + i % 26))
                                 : "Player " + std::to_string(i) + " : " + std::to_string(i * 7);
        auto label = engine::Label::create(text, "univers_condensed.ttf", board ? 30 : 24);
        label->setPosition(engine::Point(float(i % 5) * W / 5 + 64, float(i / 5) * H / 20 + 24));
        label->setColor(board ? engine::Color3B{0, 0, 0} : engine::Color3B{150, 185, 230});
        scene->addChild(label);
        labels.push_back(label);
    }
    m.runWithScene(scene);
    view.renderFrame(); // the first frame makes the label textures
    for (auto _ : state) {
        view.pumpEvents(nullptr);
        view.renderFrame();
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(view.renderer(), &info) == 0) state.SetLabel(info.name);
    int renders = 0;
    for (auto& l : labels)
        renders += l->renderCount();
    state.counters["label_renders"] = double(renders) / double(labels.size());
    labels.clear();
}

void BM_StartToFirstFrame(benchmark::State& state) {
    if (!server) {
        state.SkipWithError(serverError.c_str());
        return;
    }
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::string program = (self.parent_path() / "lexora").string();
    std::string home =
        (std::filesystem::temp_directory_path() / ("lexora-bench-home-" + std::to_string(getpid()))).string();
    double programFigure = 0;
    int runs = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        std::vector<std::string> args = {program, "--frames", "1", "--home", home};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        auto start = std::chrono::steady_clock::now();
        pid_t pid;
        int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (rc != 0) {
            close(out[0]);
            state.SkipWithError(("cannot start " + program).c_str());
            return;
        }
        std::string log;
        char buffer[4096];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0)
            log.append(buffer, size_t(n));
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        auto at = log.find("first frame shown ");
        if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("lexora did not draw a frame: " + log).c_str());
            return;
        }
        programFigure += std::strtod(log.c_str() + at + 18, nullptr);
        ++runs;
    }
    if (runs) state.counters["first_frame_ms"] = programFigure / runs;
    std::filesystem::remove_all(home);
}

} // namespace

BENCHMARK_CAPTURE(BM_Frame, board_default_driver, true, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, board_software, true, "software")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, mixed_default_driver, false, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, mixed_software, false, "software")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The windows made here report their first frame against this program's
    // start, which says nothing; the figure that counts is the game's own.
    engine::setLogSink([](const char* tag, const char* line) {
        if (std::strncmp(line, "first frame shown", 17) != 0) std::fprintf(stderr, "%s: %s\n", tag, line);
    });
    XvfbServer xvfb;
    if (xvfb.start(serverError, "1024x1024x24")) {
        setenv("DISPLAY", xvfb.display().c_str(), 1);
        server = &xvfb;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
