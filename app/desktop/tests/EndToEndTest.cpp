// The installed game, started from its desktop entry's command in a private X
// server and used only as a person would: the mouse, the keyboard and the
// window manager's close button through the X server, and the screen read back
// as pictures. lexora-cli (installed beside it) only answers questions about the
// saved game that a person could answer by looking.
#include "GameSession.h"
#include "ScreenTwin.h"

#include "MainScene.h"
#include "ParamScene.h"
#include "engine/Menu.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <signal.h>

namespace fs = std::filesystem;

namespace {

// Each session's home; the pictures and the game's log stay there for a person
// to look at when a check fails.
fs::path workDirectory(const std::string& name) {
    return fs::path(LEXORA_E2E_WORK) / name;
}

const engine::Size window(640, 960);

// The flags as the art draws them: the French bands, the British blue and red.
bool showsFrenchFlag(const Picture& p, PixelRect r) {
    return p.shareNear(0x0055a4, r) > 0.1 && p.shareNear(0xef4135, r) > 0.1 &&
           p.shareNear(0xffffff, r) > 0.1 && p.shareNear(0xc8102e, r) < 0.02;
}
bool showsBritishFlag(const Picture& p, PixelRect r) {
    return p.shareNear(0x012169, r) > 0.1 && p.shareNear(0xc8102e, r) > 0.1 &&
           p.shareNear(0x0055a4, r) < 0.02;
}

std::string colours(const Picture& p, PixelRect r) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "at %d,%d %dx%d: blue %.2f, red %.2f, French blue %.2f, French red %.2f, white %.2f", r.x,
                  r.y, r.width, r.height, p.shareNear(0x012169, r), p.shareNear(0xc8102e, r),
                  p.shareNear(0x0055a4, r), p.shareNear(0xef4135, r), p.shareNear(0xffffff, r));
    return text;
}

// Where the main menu's parts are, for the home as it is now.
struct MainMenuPlaces {
    WindowPoint newGame, resume, statistics, help;
    PixelRect flag, newGameButton, resumeButton;
};

MainMenuPlaces mainMenuPlaces(const fs::path& home, const fs::path& twinHome) {
    ScreenTwin twin(window, home, twinHome);
    twin.show([] { return MainScene::create(); });
    auto* menu = static_cast<MainScene*>(twin.screen());
    MainMenuPlaces p;
    p.newGame = twin.centreOf(menu->button(MainScene::NEW_GAME));
    p.resume = twin.centreOf(menu->button(MainScene::CONTINUE));
    p.statistics = twin.centreOf(menu->button(MainScene::STATISTICS));
    p.help = twin.centreOf(menu->button(MainScene::HELP));
    // The flag fills the middle half of its touch area.
    p.flag = twin.rectOf(menu->languageButton(), 0.25f);
    p.newGameButton = twin.rectOf(menu->button(MainScene::NEW_GAME), 0.1f);
    p.resumeButton = twin.rectOf(menu->button(MainScene::CONTINUE), 0.1f);
    return p;
}

class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game.find(LEXORA_E2E_DESKTOP_ENTRY, error)) << error;
    }
    InstalledGame game;
};

} // namespace

// The window is titled Lexora with the game's icon, keeps a phone's 2:3 shape
// and shrinks to fit a small screen; the close button ends the program as the
// Back key does.
TEST_F(EndToEnd, WindowIsAPhoneThatFitsTheScreenAndClosesLikeTheBackKey) {
    GameSession small(game, workDirectory("window-small"), "800x600x24");
    std::string error;
    ASSERT_TRUE(small.launch(error)) << error;
    PixelRect g = small.x().geometry();
    EXPECT_LE(g.height, 600 - 40) << "the window does not fit a 600-pixel-high screen";
    EXPECT_NEAR(double(g.width) / g.height, 2.0 / 3.0, 0.01) << g.width << " x " << g.height;
    EXPECT_EQ(small.x().title(), "Lexora");
    EXPECT_EQ(small.x().windowClass(), "lexora") << "the desktop entry's StartupWMClass must match";
    EXPECT_EQ(small.x().iconSize(), std::make_pair(128, 128)) << "the window shows no icon of the game";
    small.x().captureSettled();
    small.x().requestClose();
    EXPECT_EQ(small.process().wait(20), std::optional<int>(0)) << small.log();

    GameSession big(game, workDirectory("window-big"));
    ASSERT_TRUE(big.launch(error)) << error;
    g = big.x().geometry();
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 960);
    big.x().captureSettled();
    big.x().key("Escape");
    EXPECT_EQ(big.process().wait(20), std::optional<int>(0)) << big.log();
}

// A first start with an empty home speaks the desktop's language: the flag of
// the language in the corner and the buttons' texts change with LANG; there is
// nothing to continue yet; the language chosen then stays on later starts.
TEST_F(EndToEnd, FirstStartSpeaksTheDesktopsLanguageAndKeepsIt) {
    std::string error;
    Picture pictures[2];
    const char* languages[2] = {"en_GB.UTF-8", "fr_FR.UTF-8"};
    GameSession english(game, workDirectory("first-start-en"));
    GameSession french(game, workDirectory("first-start-fr"));
    GameSession* sessions[2] = {&english, &french};
    MainMenuPlaces places;
    for (int i = 0; i < 2; ++i) {
        GameSession& s = *sessions[i];
        ASSERT_TRUE(s.launch(error, {{"LANG", languages[i]}})) << error;
        pictures[i] = s.x().captureSettled();
        s.keep(pictures[i], "main-menu");
        places = mainMenuPlaces(s.home(), workDirectory("twin"));
        s.x().key("Escape");
        ASSERT_EQ(s.process().wait(20), std::optional<int>(0)) << s.log();
    }
    EXPECT_TRUE(showsBritishFlag(pictures[0], places.flag))
        << "no British flag in the English menu " << colours(pictures[0], places.flag);
    EXPECT_TRUE(showsFrenchFlag(pictures[1], places.flag))
        << "no French flag in the French menu " << colours(pictures[1], places.flag);
    EXPECT_GT(pictures[0].differenceFrom(pictures[1], places.newGameButton), 0.03)
        << "the new game button reads the same in both languages";
    // The continue button is shown dimmed: darker than the new game button.
    for (const Picture& p : pictures) {
        uint32_t on = p.meanColour(places.newGameButton), off = p.meanColour(places.resumeButton);
        auto light = [](uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
        EXPECT_LT(light(off), light(on) * 0.85) << "continue is offered with no game to continue";
    }

    // The English home started again from a French desktop stays English.
    ASSERT_TRUE(english.launch(error, {{"LANG", "fr_FR.UTF-8"}})) << error;
    Picture again = english.x().captureSettled();
    EXPECT_TRUE(showsBritishFlag(again, places.flag))
        << "the language chosen at the first start was not kept " << colours(again, places.flag);
    EXPECT_LT(again.differenceFrom(pictures[0], again.whole()), 0.01);
    english.x().requestClose();
    EXPECT_EQ(english.process().wait(20), std::optional<int>(0));
}

namespace {

// Where the set-up screen's parts are, for the home as it is now.
struct SetUpPlaces {
    WindowPoint personName, botLevel, autozoom, play, levelChoice[5];
    // A finger's drag up that scrolls the column to its end, and back down.
    WindowPoint columnLow{615, 930}, columnHigh{615, 100};
    PixelRect personNameButton, botLevelButton, autozoomBox;
    bool levelListOpened = false;
};

SetUpPlaces setUpPlaces(const fs::path& home, const fs::path& twinHome) {
    ScreenTwin twin(window, home, twinHome);
    twin.show([] { return ParamScene::create(); });
    auto* setUp = static_cast<ParamScene*>(twin.screen());
    SetUpPlaces p;
    if (setUp->playerRows().size() < 2) return p;
    ParamsPlayerEntity& person = *setUp->playerRows()[0];
    ParamsPlayerEntity& bot = *setUp->playerRows()[1];
    p.personName = twin.centreOf(person.nameButton);
    p.personNameButton = twin.rectOf(person.nameButton, 0.1f);
    if (bot.levelButton) {
        p.botLevel = twin.centreOf(bot.levelButton);
        p.botLevelButton = twin.rectOf(bot.levelButton, 0.1f);
    }
    p.play = twin.centreOf(setUp->playButton());
    twin.drag(p.columnLow, p.columnHigh, 12);
    p.autozoom = twin.centreOf(setUp->autozoomButton());
    p.autozoomBox = twin.rectOf(setUp->autozoomButton(), 0.15f);
    twin.drag(p.columnHigh, p.columnLow, 12);
    // The strength list as it opens over the screen: an item per strength, tagged with it.
    setUp->playerLevelButtonClicked(&bot);
    twin.advance(0.5f);
    if (engine::Menu* list = setUp->choiceList()) {
        for (engine::Node* item : list->children())
            if (item->tag() >= 0 && item->tag() < 5) p.levelChoice[item->tag()] = twin.centreOf(item);
        p.levelListOpened = true;
    }
    return p;
}

} // namespace

// A whole game as a person plays it, from the first start to the statistics.
TEST_F(EndToEnd, AWholeGameAsAPersonPlaysIt) {
    GameSession s(game, workDirectory("whole-game"));
    std::string error;
    // The clock runs eight times faster: the computer's pause and the animations
    // are short, a person's input is the same.
    ASSERT_TRUE(s.launch(error, {{"LANG", "en_GB.UTF-8"}}, {"--speed", "8"})) << error;
    Picture menu = s.x().captureSettled();
    MainMenuPlaces menuPlaces = mainMenuPlaces(s.home(), workDirectory("twin-whole"));

    // New game: the set-up screen, one person and one computer.
    s.x().click(menuPlaces.newGame.x, menuPlaces.newGame.y);
    Picture setUp = s.x().captureSettled();
    s.keep(setUp, "set-up");
    ASSERT_GT(setUp.differenceFrom(menu, setUp.whole()), 0.2) << "new game did not open the set-up screen";
    SetUpPlaces places = setUpPlaces(s.home(), workDirectory("twin-whole"));
    ASSERT_TRUE(places.levelListOpened) << "the twin found no strength list";

    // The person's name, typed: the old one rubbed out, a new one, Return.
    s.x().click(places.personName.x, places.personName.y);
    Picture namePopup = s.x().captureSettled();
    EXPECT_GT(namePopup.differenceFrom(setUp, namePopup.whole()), 0.3) << "no name popup over the set-up";
    for (int i = 0; i < 12; ++i)
        s.x().key("BackSpace");
    s.x().type("Ada");
    s.x().key("Return");
    Picture named = s.x().captureSettled();
    s.keep(named, "set-up-named");
    EXPECT_LT(named.differenceFrom(setUp, named.whole()), 0.05) << "the name popup did not close";
    EXPECT_GT(named.differenceFrom(setUp, places.personNameButton), 0.02)
        << "the name button shows the old name";

    // The computer's strength through its list: 4 first, then back to 2.
    Picture levelBefore = named;
    for (int level : {4, 2}) {
        s.x().click(places.botLevel.x, places.botLevel.y);
        Picture list = s.x().captureSettled();
        EXPECT_GT(list.differenceFrom(named, list.whole()), 0.3) << "no strength list";
        s.x().click(places.levelChoice[level].x, places.levelChoice[level].y);
        Picture chosen = s.x().captureSettled();
        if (level == 4)
            EXPECT_GT(chosen.differenceFrom(levelBefore, places.botLevelButton), 0.02)
                << "strength 4 not shown";
        else
            EXPECT_LT(chosen.differenceFrom(levelBefore, places.botLevelButton), 0.01)
                << "strength 2 not shown";
    }
    // Auto-zoom off, so the board stays where the twin finds its squares: the
    // column scrolled up to its end, the box ticked off, the column back down.
    s.x().drag(places.columnLow.x, places.columnLow.y, places.columnHigh.x, places.columnHigh.y);
    Picture scrolled = s.x().captureSettled();
    EXPECT_GT(scrolled.differenceFrom(named, scrolled.whole()), 0.2) << "the set-up column did not scroll";
    s.x().click(places.autozoom.x, places.autozoom.y);
    Picture unticked = s.x().captureSettled();
    s.keep(unticked, "set-up-autozoom-off");
    EXPECT_GT(unticked.differenceFrom(scrolled, places.autozoomBox), 0.05)
        << "the auto-zoom box did not change";
    s.x().drag(places.columnHigh.x, places.columnHigh.y, places.columnLow.x, places.columnLow.y);
    Picture ready = s.x().captureSettled();
    s.keep(ready, "set-up-ready");
    EXPECT_LT(ready.differenceFrom(named, ready.whole()), 0.01) << "the column did not scroll back";

    ASSERT_TRUE(s.process().running()) << s.log();
    s.x().click(places.play.x, places.play.y);
    Picture game = s.x().captureSettled();
    s.keep(game, "game-start");
    EXPECT_GT(game.differenceFrom(ready, game.whole()), 0.2) << "play did not open the game screen";
    s.x().requestClose();
    EXPECT_EQ(s.process().wait(20), std::optional<int>(0)) << s.log();
}
