// The menus in a real window under a private Xvfb (release build):
//
//   menu_bench [--benchmark_filter=...]
// BM_MainMenuToFirstFrame: the main menu built (sprite sheets, language, texts,
//   the continue check over a resumable saved game) and its first frame drawn.
// BM_SetUpWithFiveSeatsToFirstFullFrame: from the new-game press on the main menu
//   to the first frame that shows the set-up screen's whole column, with five
//   seats stored (the logo frame, then the frame that builds and draws the column).
// BM_LocalizedString: one look-up in the string table in the stored language.
// BM_StringTableParse: one parse of the whole table, what every look-up cost when
//   the table was read for each of them.
#include "SavingGame.h"
#include "SavingParam.h"
#include "XvfbServer.h"
#include "common/Resource.h"
#include "common/Utils.h"
#include "menus/MainScene.h"
#include "setup/ParamScene.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SdlView.h"
#include "engine/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

XvfbServer* server = nullptr;
std::string serverError;

template <class T> T* running() {
    engine::Scene* scene = engine::SceneManager::shared().runningScene();
    return scene && !scene->children().empty() ? dynamic_cast<T*>(scene->children()[0].get()) : nullptr;
}

// A window of the desktop's default size, with the resource set the start-up
// picks for it, and a home holding five seats and a resumable saved game.
class MenuWindow {
  public:
    MenuWindow() {
        home_ = std::filesystem::temp_directory_path() / ("lexora-menu-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        setenv("LEXORA_HOME", home_.c_str(), 1);
        engine::SettingsStore::resetShared();
        SavingParam::saveLanguageCode("en");
        std::vector<SavedPlayerStruct> seats = {{"MainHumanPlayer", -1, "Jack", "US_OWL2"},
                                                {"HumanPlayer", -1, "Alex", "US_OWL2"},
                                                {"Bot", 1, "Maria", "US_OWL2"},
                                                {"Bot", 3, "Karl", "US_OWL2"},
                                                {"Bot", 4, "Sophie", "US_OWL2"}};
        SavingParam::saveParam("US_OWL2", 5, seats, "CLASSIC");
        std::vector<Square> letters;
        for (char c : std::string("CA*IONREAIONRTE*LS"))
            letters.push_back(static_cast<Square>(c));
        SavingGame::saveGame(
            {{Put(112, 'C'), Put(113, 'A', true)}, {}, {Put(EXCHANGE_POS, 'e'), Put(EXCHANGE_POS, '*')}},
            letters, {{"MainHumanPlayer", -1, "Jack", "us_owl2.trie"}, {"Bot", 2, "Karl", "us_owl2.trie"}},
            {6, 0, 0}, "us_owl2", "classic");

        engine::SdlView::Options options;
        options.title = "menu bench";
        options.vsync = false;
        view_ = std::make_unique<engine::SdlView>(options);
        view_->setFrameSize(engine::Size(640, 960));
        ok_ = view_->renderer() != nullptr;
        auto& m = engine::SceneManager::shared();
        m.attachView(view_.get());
        tagResource set = chooseResource();
        engine::setResourceDirectory(set.directory);
        m.setContentScaleFactor(set.size.width / 640);
    }
    ~MenuWindow() {
        engine::SceneManager::shared().reset();
        view_.reset();
        engine::SettingsStore::resetShared();
        std::filesystem::remove_all(home_);
    }
    bool ok() const { return ok_; }
    engine::SdlView& view() { return *view_; }
    // A new main menu in place of the running scene, drawn once.
    MainScene* showMainMenu() {
        auto& m = engine::SceneManager::shared();
        auto scene = engine::Scene::createWith(MainScene::create());
        if (m.runningScene())
            m.replaceScene(scene);
        else
            m.runWithScene(scene);
        view_->renderFrame();
        return running<MainScene>();
    }

  private:
    std::filesystem::path home_;
    std::unique_ptr<engine::SdlView> view_;
    bool ok_ = false;
};

void BM_MainMenuToFirstFrame(benchmark::State& state) {
    if (!server) return state.SkipWithError(serverError.c_str());
    MenuWindow window;
    if (!window.ok()) return state.SkipWithError("no window");
    window.showMainMenu();
    for (auto _ : state)
        window.showMainMenu();
    if (!running<MainScene>()->button(MainScene::CONTINUE)->isEnabled())
        state.SkipWithError(
            ("the saved game was not offered: " + SavingGame::checkSavedGame().reason).c_str());
}

void BM_SetUpWithFiveSeatsToFirstFullFrame(benchmark::State& state) {
    if (!server) return state.SkipWithError(serverError.c_str());
    MenuWindow window;
    if (!window.ok()) return state.SkipWithError("no window");
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MainScene* menu = window.showMainMenu();
        state.ResumeTiming();
        menu->newGameCallback();
        ParamScene* setup = nullptr;
        while (!(setup = running<ParamScene>()) || !setup->column()) {
            window.view().renderFrame();
            ++frames;
        }
        if (setup->playerRows().size() != 5) return state.SkipWithError("not five seats");
    }
    state.counters["frames"] = double(frames) / double(state.iterations());
}

void BM_LocalizedString(benchmark::State& state) {
    MenuWindow window;
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::localizedString("params.scene.player.name.label"));
}

void BM_StringTableParse(benchmark::State& state) {
    MenuWindow window;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::PropertyList::readAsset("strings.plist"));
}

} // namespace

BENCHMARK(BM_MainMenuToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUpWithFiveSeatsToFirstFullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocalizedString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StringTableParse)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::setLogSink([](const char*, const char*) {});
    XvfbServer xvfb;
    if (xvfb.start(serverError, "1024x1024x24")) {
        xvfb.useForThisProcess();
        server = &xvfb;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
