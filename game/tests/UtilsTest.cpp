// The start-up services: the string table in the current language and the
// sprite sheets every screen loads.
#include "common/Utils.h"
#include "EngineReset.h"
#include "SavingParam.h"

#include "engine/FileUtils.h"
#include "engine/HeadlessView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the services against a small asset tree written by the test itself, with its own string
// table, "iPhone" resource directory and home. Sheets are not there until a test calls writeSheet,
// so each test decides which ones exist.
class StartUpServices : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::resetForTests();
        // Named by process only, so tests in one process reuse the path; it is emptied first to
        // keep files of an earlier test or an aborted run out.
        dir = fs::temp_directory_path() / ("lexora-game-test-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "iPhone");
        fs::create_directories(dir / "home");
        setenv("LEXORA_ASSETS", (dir / "assets").c_str(), 1);
        setenv("LEXORA_HOME", (dir / "home").c_str(), 1);
        engine::setResourceDirectory("iPhone");
        engine::setLogSink([](const char*, const char*) {});
        // Three kinds of entry: a text in both languages, one in French only, and a plain string
        // where a dictionary of languages is expected. The temporary stream closes at the end of
        // the statement, so the file is complete before a test reads it.
        std::ofstream(dir / "assets" / "strings.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>commons.ok</key><dict><key>fr</key><string>D&#8217;accord</string><key>en</key><string>OK</string></dict>
  <key>french.only</key><dict><key>fr</key><string>Seulement</string></dict>
  <key>not.a.dict</key><string>loose</string>
</dict></plist>)";
    }
    void TearDown() override {
        engine::resetForTests();
        fs::remove_all(dir);
    }

    // One sheet: a 20 x 10 PNG with a frame "<sheet>.png" covering its left half.
    void writeSheet(const std::string& sheet) {
        // The sheet is wider than its frame on purpose: a sprite of 10 x 10 proves that the frame
        // was used, since the whole texture would give 20 x 10.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 0, 255));
        IMG_SavePNG(s, (dir / "assets" / "iPhone" / (sheet + ".png")).c_str());
        SDL_FreeSurface(s);
        std::ofstream(dir / "assets" / "iPhone" / (sheet + ".plist"))
            << "<plist><dict><key>frames</key><dict><key>" << sheet
            << ".png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
               "<key>w</key><integer>10</integer><key>h</key><integer>10</integer></dict></dict></dict></"
               "plist>";
    }

    fs::path dir;
};

} // namespace

TEST_F(StartUpServices, TextsComeInTheStoredLanguageAndMissingOnesAreEmpty) {
    SavingParam::saveLanguageCode("fr");
    EXPECT_EQ(Utils::localizedString("commons.ok"), "D\u2019accord");
    // The language is read again on every look-up.
    SavingParam::saveLanguageCode("en");
    EXPECT_EQ(Utils::localizedString("commons.ok"), "OK");
    EXPECT_EQ(Utils::localizedString("french.only"), "") << "a text missing in English is empty, not French";
    EXPECT_EQ(Utils::localizedString("no.such.key"), "");
    EXPECT_EQ(Utils::localizedString("not.a.dict"), "");
    EXPECT_EQ(Utils::localizedString(nullptr), "");
}

TEST_F(StartUpServices, AnUnreadableStringTableGivesEmptyTexts) {
    SavingParam::saveLanguageCode("en");
    // An empty file, XML cut off part-way and text that is no XML. Opening the stream truncates
    // the file, so each content fully replaces the one before.
    for (const char* content : {"", "<plist><dict><key>commons.ok</key>", "not xml at all"}) {
        std::ofstream(dir / "assets" / "strings.plist") << content;
        EXPECT_EQ(Utils::localizedString("commons.ok"), "") << content;
    }
    // The last case is no file at all, which must give the same empty text as a broken one.
    fs::remove(dir / "assets" / "strings.plist");
    EXPECT_EQ(Utils::localizedString("commons.ok"), "");
}

TEST_F(StartUpServices, EachScreenGetsItsOwnFourBatchNodesOverSharedSheets) {
    // Written with the popup before the sprites, while the batches are expected the other way
    // round, so the order checked below is the one loadSprites sets and not that of the files'
    // creation.
    for (const char* sheet : {"lexoraBackground", "lexoraBackground2", "lexoraPopup", "lexoraSprites"})
        writeSheet(sheet);
    engine::HeadlessView view(engine::Size(320, 480));
    engine::SceneManager::shared().attachView(&view);

    auto first = engine::Scene::create();
    Utils::loadSprites(first);
    ASSERT_EQ(first->children().size(), 4u);
    std::vector<std::string> order;
    for (auto& child : first->children()) {
        // Both checks are fatal because the next lines go through these pointers.
        auto* batch = dynamic_cast<engine::SpriteBatchNode*>(child.get());
        ASSERT_NE(batch, nullptr);
        ASSERT_NE(batch->texture(), nullptr);
        // The stem drops directory and extension, leaving the bare sheet name to compare.
        order.push_back(fs::path(batch->texture()->path()).stem().string());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"lexoraBackground", "lexoraBackground2", "lexoraSprites",
                                               "lexoraPopup"}));
    auto sprite = engine::Sprite::createWithSpriteFrameName("lexoraPopup.png");
    EXPECT_EQ(sprite->contentSize(), engine::Size(10, 10));

    // A second screen shares the textures and frames and has batches of its own.
    auto second = engine::Scene::create();
    Utils::loadSprites(second);
    ASSERT_EQ(second->children().size(), 4u);
    // The first scene is still alive here, so different addresses really mean different nodes. The
    // textures are compared by address too, and there equality shows that the sheet was not loaded
    // twice.
    EXPECT_NE(second->children()[0].get(), first->children()[0].get());
    EXPECT_EQ(static_cast<engine::SpriteBatchNode*>(second->children()[0].get())->texture(),
              static_cast<engine::SpriteBatchNode*>(first->children()[0].get())->texture());
}

TEST_F(StartUpServices, MissingSheetsLeaveEmptyBatchesAndTheScreenGoesOn) {
    // Only one of the four sheets exists; the count of four below shows that a batch is added for
    // the missing ones as well.
    writeSheet("lexoraSprites");
    engine::HeadlessView view(engine::Size(320, 480));
    engine::SceneManager::shared().attachView(&view);
    auto screen = engine::Scene::create();
    Utils::loadSprites(screen);
    EXPECT_EQ(screen->children().size(), 4u);
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("lexoraSprites.png")->contentSize(),
              engine::Size(10, 10));
    // A frame that was never loaded still yields a sprite that can be used, with a size of zero,
    // rather than a null pointer.
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("lexoraPopup.png")->contentSize(),
              engine::Size(0, 0));
}
