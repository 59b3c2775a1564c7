// The start sequence: resource choice by surface width, the launch, the second
// call of the native entry, and the background and foreground handlers.
#include "GameApp.h"
#include "NativeEntry.h"
#include "common/Resource.h"
#include "menus/MainScene.h"

#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessView.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a home directory named after the process id, so test processes running side by
// side don't share files. The log sink and the resource directory are process-wide, so TearDown
// sets them again for whichever test comes next.
class StartUp : public ::testing::Test {
  protected:
    void SetUp() override {
        // No art here: the screens log what they miss and go on.
        home = fs::temp_directory_path() / ("lexora-start-test-" + std::to_string(getpid()));
        fs::create_directories(home / "assets");
        setenv("LEXORA_ASSETS", (home / "assets").c_str(), 1);
        setenv("LEXORA_HOME", home.c_str(), 1);
        engine::setLogSink([](const char*, const char*) {});
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::setResourceDirectory("");
        fs::remove_all(home);
    }
    fs::path home;
};

// A surface width, the art directory it must select, and the expected scale: art width over
// surface width.
struct WidthCase {
    float width;
    const char* directory;
    float scale;
};

} // namespace

TEST_F(StartUp, TheSurfaceWidthPicksTheResourceSetAndTheScaleFactor) {
    // The widths sit on both sides of each switch: 320/321, 640/641 and 1535/1536. Between 769 and
    // 1535 the 768-wide art stays in use, so the scale drops below 1 (768 / 1080 is about 0.71);
    // likewise 1536 / 1600 gives 0.96.
    const WidthCase cases[] = {
        {320, "iPhone", 1.0f},   {321, "iPhoneHD", 640 / 321.0f}, {480, "iPhoneHD", 640 / 480.0f},
        {640, "iPhoneHD", 1.0f}, {641, "iPad", 768 / 641.0f},     {720, "iPad", 768 / 720.0f},
        {768, "iPad", 1.0f},     {1080, "iPad", 768 / 1080.0f},   {1535, "iPad", 768 / 1535.0f},
        {1536, "iPadHD", 1.0f},  {1600, "iPadHD", 0.96f},
    };
    for (const auto& c : cases) {
        // Must exist before chooseResource(), which takes no width and goes by the shared view.
        engine::HeadlessView view(engine::Size(c.width, c.width * 1.5f));
        tagResource set = chooseResource();
        EXPECT_STREQ(set.directory, c.directory) << c.width;
        // The launch handler of the process's delegate, or of one made for the test.
        std::unique_ptr<GameApp> own;
        engine::AppDelegate* app = engine::AppDelegate::shared();
        // `own` stays empty when the process already has a delegate, for example the one
        // nativeInit keeps for good. Otherwise it frees the new one at the end of this pass,
        // before the view goes.
        if (!app) app = (own = std::make_unique<GameApp>()).get();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        auto& m = engine::SceneManager::shared();
        EXPECT_EQ(engine::resourceDirectory(), c.directory) << c.width;
        EXPECT_NEAR(m.contentScaleFactor(), c.scale, 1e-5) << c.width;
        EXPECT_FALSE(m.isDisplayingStats());
        ASSERT_NE(m.runningScene(), nullptr);
        EXPECT_EQ(m.view(), &view);
    }
    // This variant is handed the width, so it needs no view.
    const tagResource hd = chooseResourceForWidth(640);
    EXPECT_EQ(hd.size, engine::Size(640, 960));
    EXPECT_EQ(hd.squareSize, 84);
    EXPECT_EQ(hd.boardMargin, 5);
    EXPECT_EQ(hd.rackTileMargin, 12);
}

TEST_F(StartUp, ASecondNativeCallRebuildsTheDrawingAndKeepsTheGame) {
    // Starts at 1 x 1 so that the 480 x 800 checked below can only come from nativeInit.
    engine::HeadlessView view(engine::Size(1, 1));
    auto& m = engine::SceneManager::shared();
    // A surface without area is refused before anything starts.
    nativeInit(0, 800);
    // One bad side is enough for a refusal, even with a usable width.
    nativeInit(480, -1);
    EXPECT_EQ(m.runningScene(), nullptr);
    EXPECT_EQ(m.view(), nullptr);
    // No view is attached yet, so this call sizes the view, makes the GameApp and runs it.
    nativeInit(480, 800);
    engine::AppDelegate* app = engine::AppDelegate::shared();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(view.frameSize(), engine::Size(480, 800));
    EXPECT_EQ(engine::resourceDirectory(), "iPhoneHD");
    engine::Scene* first = m.runningScene();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->children().size(), 1u);
    EXPECT_NE(dynamic_cast<MainScene*>(first->children()[0].get()), nullptr)
        << "the program opens on the main menu";

    int notices = 0;
    // The counter's address doubles as the observer's key, and the callback holds a reference to
    // it, so it is removed before the local goes away.
    engine::NotificationCenter::shared().addObserver(&notices, "event_come_to_foreground",
                                                     [&] { ++notices; });
    // The manager now has a view, so this call takes the reload branch.
    nativeInit(480, 800);
    EXPECT_EQ(engine::AppDelegate::shared(), app) << "a second GameApp was made";
    EXPECT_EQ(m.runningScene(), first) << "the running scene was replaced";
    // Runs a frame with no time passing, then looks again in case a scene change waits for the
    // next frame.
    view.advance(0);
    EXPECT_EQ(m.runningScene(), first);
    EXPECT_EQ(notices, 1);
    engine::NotificationCenter::shared().removeAllObservers(&notices);

    // Background and foreground pause and resume the scene manager.
    app->applicationDidEnterBackground();
    EXPECT_TRUE(m.isPaused());
    app->applicationWillEnterForeground();
    EXPECT_FALSE(m.isPaused());

    // The main menu ends the application on the Back key.
    engine::clearExitRequest();
    // The request was cleared just before, so a true result must come from this key press.
    view.pressBack();
    EXPECT_TRUE(engine::exitRequested());
    engine::clearExitRequest();
}
