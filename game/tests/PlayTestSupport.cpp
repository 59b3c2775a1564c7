#include "PlayTestSupport.h"

#include "SavingParam.h"
#include "Utils.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace playtest {

void ScreenTest::SetUp() {
    home = fs::temp_directory_path() / ("lexora-play-test-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home);
    setenv("LEXORA_HOME", home.c_str(), 1);
    // The built assets beside the test program.
    unsetenv("LEXORA_ASSETS");
    engine::setLogSink([](const char*, const char*) {});
    view_ = std::make_unique<engine::HeadlessView>(engine::Size(640, 960));
    auto& m = engine::SceneManager::shared();
    m.attachView(view_.get());
    m.setContentScaleFactor(1);
    engine::setResourceDirectory("iPhoneHD");
    SavingParam::saveLanguageCode("en");
    screen_ = engine::Layer::create();
    auto scene = engine::Scene::createWith(screen_);
    Utils::loadSprites(screen_);
    m.runWithScene(scene);
    view_->advance(0);
}

void ScreenTest::TearDown() {
    screen_.reset();
    view_.reset();
    engine::setLogSink(nullptr);
    engine::setResourceDirectory("");
    fs::remove_all(home);
}

void ScreenTest::advance(float seconds) {
    const float frame = 1.0f / 60;
    for (; seconds > frame / 2; seconds -= frame)
        view_->advance(frame);
}

engine::Point ScreenTest::centreOf(const engine::Node* node) {
    engine::Size s = node->contentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

void ScreenTest::press(engine::MenuItem* item) {
    view_->tap(centreOf(item));
}

std::string textsUnder(const engine::Node* node) {
    std::string out;
    if (auto* label = dynamic_cast<const engine::Label*>(node)) out = label->string();
    for (auto& child : node->children()) {
        std::string sub = textsUnder(child.get());
        if (sub.empty()) continue;
        out += (out.empty() ? "" : "|") + sub;
    }
    return out;
}

} // namespace playtest
