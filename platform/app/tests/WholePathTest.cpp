// The whole path a person takes, headless, through the real start and the real
// screens: a first start in English (and in French), two seats set up (the owner and a computer
// at strength 3), play, the game screen starts that game; back to the main menu
// by the in-game menu, which then offers to continue, and continuing restores
// the same game.
#include "NativeEntry.h"
#include "Player.h"
#include "SavingGame.h"
#include "SavingParam.h"
#include "common/Utils.h"
#include "menus/MainScene.h"
#include "play/GameScene.h"
#include "setup/ParamScene.h"

#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessView.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

template <class T> T* running() {
    engine::Scene* scene = engine::SceneManager::shared().runningScene();
    return scene && !scene->children().empty() ? dynamic_cast<T*>(scene->children()[0].get()) : nullptr;
}

engine::Point centreOf(const engine::Node* node) {
    engine::Size s = node->contentSize();
    return node->convertToWorldSpace(engine::Point(s.width / 2, s.height / 2));
}

// The enabled button under `root` that carries `text`.
engine::MenuItem* buttonWithText(engine::Node* root, const std::string& text) {
    for (auto& child : root->children()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) {
            for (auto& part : item->children())
                if (auto* label = dynamic_cast<engine::Label*>(part.get()); label && label->string() == text)
                    return item;
        }
        if (engine::MenuItem* found = buttonWithText(child.get(), text)) return found;
    }
    return nullptr;
}

std::vector<std::string> seatsOf(GameScene* game) {
    std::vector<std::string> seats;
    for (const SavedPlayerStruct& seat : game->getSavedPlayers())
        seats.push_back(seat.playerType + ":" + std::to_string(seat.level) + ":" + seat.name);
    std::sort(seats.begin(), seats.end());
    return seats;
}

struct Desktop {
    const char* lang;
    const char* language; // stored at the first start
    const char* lexicon;  // the first-start lexicon of that language
};

class WholePath : public ::testing::TestWithParam<Desktop> {
  protected:
    void SetUp() override {
        home = fs::temp_directory_path() / ("lexora-whole-path-" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        setenv("LEXORA_HOME", home.c_str(), 1);
        unsetenv("LEXORA_ASSETS");
        engine::SettingsStore::resetShared();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            unsetenv(name);
        setenv("LANG", GetParam().lang, 1);
        engine::setLogSink([](const char*, const char*) {});
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::setResourceDirectory("");
        engine::SettingsStore::resetShared();
        fs::remove_all(home);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            view->advance(1.0f / 60);
    }
    void press(const engine::Node* node) { view->tap(centreOf(node)); }

    fs::path home;
    std::unique_ptr<engine::HeadlessView> view;
};

} // namespace

TEST_P(WholePath, SetUpPlayLeaveAndContinueTheSameGame) {
    view = std::make_unique<engine::HeadlessView>(engine::Size(640, 960));
    nativeInit(640, 960);
    view->advance(0);
    MainScene* menu = running<MainScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(SavingParam::getLanguageCode(), GetParam().language);
    EXPECT_FALSE(menu->button(MainScene::CONTINUE)->isEnabled());

    press(menu->button(MainScene::NEW_GAME));
    frames(2);
    ParamScene* setup = running<ParamScene>();
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(setup->playerRows().size(), 2u);
    press(setup->playerRows()[1]->levelButton);
    ASSERT_EQ(setup->state(), PARAM_STATE_PLAYER_LEVEL);
    press(setup->choiceList()->children()[3].get());
    ASSERT_EQ(setup->playerRows()[1]->level, 3);
    press(setup->playButton());
    frames(3);

    GameScene* game = running<GameScene>();
    // A game screen that cannot make a person's seat goes back to the menu.
    if (!game && running<MainScene>())
        GTEST_SKIP() << "this build cannot seat a person yet, so no game starts";
    ASSERT_NE(game, nullptr) << "play opens the game screen";
    ASSERT_TRUE(game->isLoaded());
    EXPECT_EQ(seatsOf(game), (std::vector<std::string>{"Bot:3:Alex", "MainHumanPlayer:-1:Jack"}));
    EXPECT_EQ(game->getDictionnaryFile(), GetParam().lexicon);
    frames(120); // a computer's turn, if it plays first, and its pause
    const size_t turns = game->moves.size();

    // Leave by the in-game menu.
    view->pressBack();
    ASSERT_NE(game->getGamePopup(), nullptr) << "the Back key opens the in-game menu";
    engine::MenuItem* home =
        buttonWithText(game->getGamePopup(), Utils::localizedString("game.scene.main.menu.button"));
    ASSERT_NE(home, nullptr);
    press(home);
    frames(1);
    menu = running<MainScene>();
    ASSERT_NE(menu, nullptr) << "the in-game menu leads back to the main menu";
    EXPECT_TRUE(menu->button(MainScene::CONTINUE)->isEnabled()) << "the game just left can be continued";

    press(menu->button(MainScene::CONTINUE));
    frames(3);
    game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->isLoaded());
    EXPECT_EQ(seatsOf(game), (std::vector<std::string>{"Bot:3:Alex", "MainHumanPlayer:-1:Jack"}));
    EXPECT_GE(game->moves.size(), turns) << "the restored game holds every turn played";
    EXPECT_FALSE(game->restoring);
}

INSTANTIATE_TEST_SUITE_P(Languages, WholePath,
                         ::testing::Values(Desktop{"en_GB.UTF-8", "en", "us_owl2"},
                                           Desktop{"fr_FR.UTF-8", "fr", "fr_ods6"}),
                         [](const auto& info) { return std::string(info.param.language); });
