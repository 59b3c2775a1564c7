/*
 * Gives each test an engine in a known state and moves its clock by hand. SetUp resets the engine,
 * makes a private home directory, attaches a headless view, chooses the resource set and only then
 * loads sprites, starts the scene and loads the rules. The engine and the environment variables
 * are shared by the whole process, so TearDown resets the one and clears the home variable again.
 */
#include "ScreenTestSupport.h"

#include "EngineReset.h"
#include "Rules.h"
#include "common/Resource.h"
#include "common/Utils.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace screentest {

void ScreenTest::SetUp() {
    // Frames of another resource set may be cached from an earlier test.
    engine::resetForTests();
    // The build's assets are next to the test program; a variable from another test must not win.
    unsetenv("LEXORA_ASSETS");
    home = fs::temp_directory_path() / ("lexora-screen-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home);
    setenv("LEXORA_HOME", home.c_str(), 1);
    engine::setLogSink([](const char*, const char*) {});

    engine::Size size = windowSize();
    view = std::make_unique<engine::HeadlessView>(size);
    engine::SceneManager& manager = engine::SceneManager::shared();
    manager.attachView(view.get());
    // Takes no size, so the view is attached beforehand; the directory and scale it leads to must
    // be set before loadSprites.
    tagResource resource = chooseResource();
    engine::setResourceDirectory(resource.directory);
    manager.setContentScaleFactor(resource.size.width / size.width);
    layer = engine::Layer::create();
    Utils::loadSprites(layer);
    manager.runWithScene(engine::Scene::createWith(layer));
    view->advance(0);
    loadRules();
}

void ScreenTest::TearDown() {
    engine::resetForTests();
    layer.reset();
    view.reset();
    unsetenv("LEXORA_HOME");
    std::error_code ec;
    fs::remove_all(home, ec);
}

void ScreenTest::advance(float seconds) {
    while (seconds > 0) {
        // The last frame takes the remainder: 0.04 s runs as two frames of 1/60 s and one of about
        // 0.0067 s. Zero seconds runs no frame at all.
        float step = std::min(seconds, 1.0f / 60);
        view->advance(step);
        seconds -= step;
    }
}

engine::Point ScreenTest::world(const engine::Node* node, engine::Point p) {
    return node->convertToWorldSpace(p);
}

void loadRules(const std::string& lexicon, const std::string& layout) {
    ASSERT_TRUE(Rules::loadAssets(lexicon, layout)) << lexicon << ".bag or " << layout << ".layout missing";
}

} // namespace screentest
