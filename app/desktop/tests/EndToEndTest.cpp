// The installed game, started from its desktop entry's command in a private X
// server and used only as a person would: the mouse, the keyboard and the
// window manager's close button through the X server, and the screen read back
// as pictures. lexora-cli (installed beside it) only answers questions about the
// saved game that a person could answer by looking.
#include "CliQuestions.h"
#include "GameSession.h"
#include "MenuPlaces.h"
#include "ScreenTwin.h"

#include "engine/Menu.h"
#include "menus/MainScene.h"
#include "setup/ParamScene.h"

#include "GameTable.h"
#include "Player.h"
#include "common/Utils.h"
#include "menus/StatisticsScene.h"
#include "play/GameScene.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <signal.h>
#include <sstream>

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
// and shrinks to fit a small screen (so does a size asked for); the close button ends the program as the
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

    // A size asked for that the screen cannot hold shrinks the same way, in its own proportions.
    GameSession tall(game, workDirectory("window-tall"), "800x600x24");
    ASSERT_TRUE(tall.launch(error, {}, {"--size", "1080x1920"})) << error;
    g = tall.x().geometry();
    EXPECT_LE(g.height, 600 - 40) << "a 1080x1920 window does not fit a 600-pixel-high screen";
    EXPECT_NEAR(double(g.width) / g.height, 1080.0 / 1920.0, 0.01) << g.width << " x " << g.height;
    tall.x().captureSettled();
    tall.x().requestClose();
    EXPECT_EQ(tall.process().wait(20), std::optional<int>(0)) << tall.log();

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
        places = mainMenuPlaces(window, s.home(), workDirectory("twin"));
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

namespace {} // namespace

namespace {

double lightness(uint32_t c) {
    return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
}

// The share of the rectangle whose pixels lie near the winner line's gold.
double goldText(const Picture& p, PixelRect r) {
    return p.shareNear(0xfae678, r, 30);
}

PixelRect around(WindowPoint p, int half) {
    return {p.x - half, p.y - half, 2 * half, 2 * half};
}

// The game screen is built one frame after its logo shows: the menu bar at the
// bottom of the window is then lit, where the logo screen is black.
bool showsGameScreen(const Picture& p) {
    PixelRect footer{0, p.height - 60, p.width, 60};
    return p.shareNear(0x000000, footer, 10) < 0.5;
}

// The saved game's record (seats, turns, drawn tiles), without the flags that
// the continue button sets.
std::string savedRecord(const std::string& text) {
    auto from = text.find("seats in play order"), to = text.find("could restore");
    return from == std::string::npos || to == std::string::npos ? text : text.substr(from, to - from);
}

} // namespace

// A whole game as a person plays it, from the first start to the statistics.
TEST_F(EndToEnd, AWholeGameAsAPersonPlaysIt) {
    GameSession s(game, workDirectory("whole-game"));
    std::string error;
    // The clock runs twenty times faster: the computer's pause and the animations
    // are short, a person's input is the same.
    ASSERT_TRUE(s.launch(error, {{"LANG", "en_GB.UTF-8"}}, {"--speed", "20"})) << error;
    Picture menu = s.x().captureSettled();
    MainMenuPlaces menuPlaces = mainMenuPlaces(window, s.home(), workDirectory("twin-whole"));

    // The statistics before any game, and back with the Back key.
    s.x().click(menuPlaces.statistics.x, menuPlaces.statistics.y);
    Picture noGames = s.x().captureSettled();
    s.keep(noGames, "statistics-empty");
    EXPECT_GT(noGames.differenceFrom(menu, noGames.whole()), 0.2) << "no statistics screen";
    s.x().key("Escape");
    Picture back = s.x().captureSettled();
    s.keep(back, "statistics-back");
    EXPECT_LT(back.differenceFrom(menu, menu.whole()), 0.01) << "Back did not lead to the menu";

    // New game: the set-up screen, one person and one computer.
    s.x().click(menuPlaces.newGame.x, menuPlaces.newGame.y);
    Picture setUp = s.x().captureSettled();
    s.keep(setUp, "set-up");
    ASSERT_GT(setUp.differenceFrom(menu, setUp.whole()), 0.2) << "new game did not open the set-up screen";
    SetUpPlaces places = setUpPlaces(window, s.home(), workDirectory("twin-whole"));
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
    Picture board = s.x().captureWhen(showsGameScreen);
    ASSERT_FALSE(board.empty()) << "play did not open the game screen:\n" << s.log();
    s.keep(board, "game-start");
    const fs::path twinHome = workDirectory("twin-whole");

    // The computer may have opened the game; then the person's turn comes.
    SavedGame saved = waitForTurns(s, 0);
    GameTable table = readGameTable(window, s.home(), twinHome);
    ASSERT_TRUE(table.loaded) << "the saved game does not resume on the twin:\n" << saved.text;
    ASSERT_TRUE(table.personsTurn) << "not the person's turn:\n" << saved.text;

    // A pass, confirmed in its popup.
    auto passThroughConfirmation = [&] {
        const size_t before = saved.kinds.size();
        Picture quiet = s.x().captureSettled();
        s.x().click(table.pass.x, table.pass.y);
        Picture asked = s.x().captureSettled();
        s.keep(asked, "pass-confirmation");
        EXPECT_GT(asked.differenceFrom(quiet, asked.whole()), 0.3) << "no pass confirmation";
        ASSERT_TRUE(table.passPopupFound) << "the twin found no pass confirmation";
        s.x().click(table.passYes.x, table.passYes.y);
        saved = waitForTurns(s, before + 2);
        ASSERT_GT(saved.kinds.size(), before) << saved.text;
        EXPECT_EQ(saved.kinds[before], "pass");
        table = readGameTable(window, s.home(), twinHome);
        ASSERT_TRUE(table.personsTurn) << saved.text;
    };

    // Three turns of the person, each a legal placement lexora-cli finds on the
    // board and the rack as they are, the tiles dragged from the rack to their
    // squares and the play button pressed; the computer answers each. A rack with
    // no placement (or only ones that need a blank) passes instead.
    for (int turn = 0, placed = 0; placed < 3; ++turn) {
        ASSERT_LT(turn, 8) << "no placement in eight racks";
        board = s.x().captureSettled();
        const size_t before = saved.kinds.size();
        std::string listing;
        std::optional<PlannedMove> plan = askForMove(s, table, listing);
        if (!plan) {
            passThroughConfirmation();
            if (HasFatalFailure()) return;
            continue;
        }
        ++placed;
        int dragged = 0;
        for (const PlannedMove::Tile& tile : plan->tiles) {
            WindowPoint from = table.rackSlots[size_t(tile.slot)],
                        to = table.squares[size_t(tile.y * 15 + tile.x)];
            Picture held = s.x().capture();
            s.keep(held, "turn-" + std::to_string(turn) + "-drag-" + std::to_string(dragged++));
            s.x().drag(from.x, from.y, to.x, to.y);
            Picture dropped = s.x().captureSettled();
            EXPECT_GT(dropped.differenceFrom(held, around(to, 6)), 0.3)
                << "no tile on the square of " << tile.letter << " of " << plan->line;
            EXPECT_GT(dropped.differenceFrom(held, around(from, 6)), 0.3)
                << "the rack still shows the tile " << tile.letter;
        }
        Picture laid = s.x().capture();
        s.keep(laid, "turn-" + std::to_string(turn) + "-laid");
        s.x().click(table.play.x, table.play.y);
        saved = waitForTurns(s, before + 2);
        Picture answered = s.x().captureSettled();
        s.keep(answered, "turn-" + std::to_string(turn) + "-answered");
        ASSERT_GE(saved.kinds.size(), before + 1) << "the placement " << plan->line << " was not played:\n"
                                                  << saved.text << s.log();
        EXPECT_EQ(saved.kinds[before], "placement");
        EXPECT_EQ(saved.scores[before], plan->score) << plan->line;
        EXPECT_GT(answered.differenceFrom(board, table.scoreTable), 0.001)
            << "the score table did not change";
        // Each square empty at the turn's start shows a tile after the answer (laid this turn,
        // the tiles were tinted apart; played, they are not, so the pictures differ there).
        for (const PlannedMove::Tile& tile : plan->tiles)
            EXPECT_GT(answered.differenceFrom(board, around(table.squares[size_t(tile.y * 15 + tile.x)], 6)),
                      0.3)
                << "the tile " << tile.letter << " left its square";
        table = readGameTable(window, s.home(), twinHome);
        ASSERT_TRUE(table.personsTurn) << saved.text;
    }

    // A pass, confirmed in its popup.
    passThroughConfirmation();
    if (HasFatalFailure()) return;

    // An exchange of three tiles through the exchange view.
    {
        const size_t before = saved.kinds.size();
        Picture quiet = s.x().captureSettled();
        s.x().click(table.exchange.x, table.exchange.y);
        Picture view = s.x().captureSettled();
        s.keep(view, "exchange-view");
        EXPECT_GT(view.differenceFrom(quiet, view.whole()), 0.2) << "no exchange view";
        ASSERT_TRUE(table.exchangeViewFound) << "the twin found no exchange view";
        for (int slot = 0; slot < 3; ++slot) {
            Picture was = s.x().capture();
            WindowPoint p = table.exchangeSlots[size_t(slot)];
            s.x().click(p.x, p.y);
            Picture chosen = s.x().captureSettled();
            EXPECT_GT(chosen.differenceFrom(was, around(p, 20)), 0.05)
                << "tile " << slot << " not shown chosen";
        }
        s.keep(s.x().capture(), "exchange-chosen");
        s.x().click(table.exchangeOk.x, table.exchangeOk.y);
        saved = waitForTurns(s, before + 2);
        ASSERT_GT(saved.kinds.size(), before) << saved.text;
        EXPECT_EQ(saved.kinds[before], "exchange");
        table = readGameTable(window, s.home(), twinHome);
        ASSERT_TRUE(table.personsTurn) << saved.text;
    }

    // Killed in the middle of the game, started again: continue is offered and
    // shows the same board, rack and scores; the saved game is the same.
    {
        Picture lastSeen = s.x().captureSettled();
        s.keep(lastSeen, "before-kill");
        const std::string savedBefore = savedRecord(readSaved(s).text);
        s.process().kill(SIGKILL);
        ASSERT_EQ(s.process().wait(20), std::optional<int>(-SIGKILL));
        ASSERT_TRUE(s.launch(error, {{"LANG", "en_GB.UTF-8"}}, {"--speed", "20"})) << error;
        Picture menuAgain = s.x().captureSettled();
        s.keep(menuAgain, "menu-after-kill");
        EXPECT_GT(lightness(menuAgain.meanColour(menuPlaces.resumeButton)),
                  0.85 * lightness(menuAgain.meanColour(menuPlaces.newGameButton)))
            << "continue is not offered after the kill";
        s.x().click(menuPlaces.resume.x, menuPlaces.resume.y);
        Picture resumed = s.x().captureWhen(showsGameScreen);
        ASSERT_FALSE(resumed.empty()) << "continue did not open the game screen:\n" << s.log();
        s.keep(resumed, "resumed");
        EXPECT_LT(resumed.differenceFrom(lastSeen, table.boardArea), 0.02) << "the board is not the same";
        EXPECT_LT(resumed.differenceFrom(lastSeen, table.rackArea), 0.02) << "the rack is not the same";
        EXPECT_LT(resumed.differenceFrom(lastSeen, table.scoreTable), 0.02) << "the scores are not the same";
        EXPECT_EQ(savedRecord(readSaved(s).text), savedBefore) << "the saved game changed on the way";

        // The window's close button in the middle of the game ends the program
        // at once, and the game goes on from the same place next time.
        s.x().requestClose();
        ASSERT_EQ(s.process().wait(20), std::optional<int>(0)) << s.log();
        EXPECT_EQ(savedRecord(readSaved(s).text), savedBefore) << "closing the window changed the saved game";
        ASSERT_TRUE(s.launch(error, {{"LANG", "en_GB.UTF-8"}}, {"--speed", "20"})) << error;
        s.x().captureSettled();
        s.x().click(menuPlaces.resume.x, menuPlaces.resume.y);
        Picture again = s.x().captureWhen(showsGameScreen);
        ASSERT_FALSE(again.empty()) << "continue did not open the game screen after closing:\n" << s.log();
        EXPECT_LT(again.differenceFrom(lastSeen, table.boardArea), 0.02) << "the board is not the same";
    }

    // To the end: the person passes, the computer plays its tiles out.
    Picture beforeEnd;
    saved = readSaved(s);
    for (int round = 0; round < 60 && saved.canResume; ++round) {
        // The end of the game is written just after its last turn: read again
        // once the screen is at rest.
        Picture atRest = s.x().captureSettled();
        saved = readSaved(s);
        if (!saved.canResume) break;
        beforeEnd = atRest;
        const size_t before = saved.kinds.size();
        s.x().click(table.pass.x, table.pass.y);
        // Yes is pressed as soon as the confirmation shows.
        PixelRect yes = around(table.passYes, 15);
        ASSERT_FALSE(
            s.x()
                .captureWhen([&](const Picture& p) { return p.differenceFrom(beforeEnd, yes) > 0.3; }, 10,
                             false)
                .empty())
            << "no pass confirmation";
        s.x().click(table.passYes.x, table.passYes.y);
        saved = waitForTurns(s, before + 2);
        ASSERT_GT(saved.kinds.size(), before) << "the pass was not played:\n" << saved.text;
    }
    ASSERT_FALSE(saved.canResume) << "the game did not end:\n" << saved.text;
    Picture end = s.x().captureSettled();
    s.keep(end, "end-popup");
    EXPECT_GT(end.differenceFrom(beforeEnd, end.whole()), 0.3) << "no end popup";

    // The end popup names the winner in gold: the twin replays the whole game to
    // find the line, and the real popup shows gold text there.
    {
        ScreenTwin twin(window, s.home(), twinHome);
        GameOptions options;
        options.resume = true;
        twin.show([options] { return engine::make<GameScene>(options); }, 1.0f);
        auto* game = static_cast<GameScene*>(twin.screen());
        ASSERT_TRUE(game->getGamePopup()) << "the twin shows no end popup";
        engine::Label* winnerLine = nullptr;
        for (const auto& child : game->getGamePopup()->children())
            if (auto* label = dynamic_cast<engine::Label*>(child.get()))
                if (label->color().r == 250 && label->color().g == 230) winnerLine = label;
        ASSERT_TRUE(winnerLine) << "no winner line on the twin's popup";
        std::vector<Player*> ranked = game->getEndGameRank();
        ASSERT_FALSE(ranked.empty());
        EXPECT_EQ(winnerLine->string().rfind(ranked[0]->name(), 0), 0u) << winnerLine->string();
        PixelRect line = twin.rectOf(winnerLine);
        EXPECT_GT(goldText(end, line), 0.03) << "the end popup shows no winner line";
        EXPECT_LT(goldText(beforeEnd, line), 0.01);
    }
    s.x().requestClose();
    EXPECT_EQ(s.process().wait(20), std::optional<int>(0)) << s.log();

    // Started again: nothing to continue, and the statistics count the game.
    ASSERT_TRUE(s.launch(error, {{"LANG", "en_GB.UTF-8"}}, {"--speed", "20"})) << error;
    Picture menuAfter = s.x().captureSettled();
    EXPECT_LT(lightness(menuAfter.meanColour(menuPlaces.resumeButton)),
              0.85 * lightness(menuAfter.meanColour(menuPlaces.newGameButton)))
        << "a finished game is offered to continue";
    s.x().click(menuPlaces.statistics.x, menuPlaces.statistics.y);
    Picture oneGame = s.x().captureSettled();
    s.keep(oneGame, "statistics-one-game");
    {
        ScreenTwin twin(window, s.home(), twinHome);
        twin.show([] { return StatisticsScene::create(); });
        auto* stats = static_cast<StatisticsScene*>(twin.screen());
        const std::string label = Utils::localizedString("statistics.scene.nb.games.played.label");
        engine::Label* played = nullptr;
        for (engine::Label* line : stats->statLines())
            if (line->string().rfind(label, 0) == 0) played = line;
        ASSERT_TRUE(played) << "no games-played line";
        EXPECT_EQ(played->string(), label + "1");
        EXPECT_GT(oneGame.differenceFrom(noGames, twin.rectOf(played)), 0.005)
            << "the games-played line reads as before the game";
    }
    s.x().requestClose();
    EXPECT_EQ(s.process().wait(20), std::optional<int>(0)) << s.log();
}
