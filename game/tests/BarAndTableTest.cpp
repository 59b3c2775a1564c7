// The menu bar's enabled flags and layout, and the score table: its slots, its
// rows of turns and their scrolling, the strip's widened hit area, its touches.
#include "Rules.h"
#include "ScreenTestSupport.h"
#include "ScriptedPlayer.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/GameMenu.h"
#include "play/GameState.h"
#include "play/Score.h"

#include "engine/Label.h"
#include "engine/SceneManager.h"
#include "engine/Touch.h"

#include <cmath>
#include <memory>

namespace {

using screentest::ScreenTest;

struct Flags {
    bool shuffle, getBack, exchange, play, pass, menu;
    bool operator==(const Flags&) const = default;
};

Flags flagsOf(const GameMenu& m) {
    return {m.getShuffleItem()->isEnabled(),  m.getGetBackItem()->isEnabled(),
            m.getExchangeItem()->isEnabled(), m.getPlayItem()->isEnabled(),
            m.getPassItem()->isEnabled(),     m.getMenuButtonItem()->isEnabled()};
}

using MenuBar = ScreenTest;

TEST_F(MenuBar, EnabledFlagsFollowTheTable) {
    GameMenu menu(nullptr); // a bar on its own
    struct Case {
        bool tilesOnBoard, canExchange;
        Flags expected;
    } cases[] = {
        {true, true, {true, true, false, true, false, true}},
        {true, false, {true, true, false, true, false, true}},
        {false, true, {true, false, true, false, true, true}},
        {false, false, {true, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        menu.updateStates(c.tilesOnBoard, c.canExchange);
        EXPECT_EQ(flagsOf(menu), c.expected) << c.tilesOnBoard << c.canExchange;
    }
    // A change of turn switches everything off; the hand-over leaves only the menu button.
    menu.disableItems(true);
    EXPECT_EQ(flagsOf(menu), (Flags{false, false, false, false, false, false}));
    menu.disableItems(false);
    EXPECT_EQ(flagsOf(menu), (Flags{false, false, false, false, false, true}));
    // Switching the menus off leaves every item's own flag as it was.
    menu.setEnableMenus(false);
    EXPECT_FALSE(menu.getFooterMenu()->isEnabled() || menu.getTopLeftMenu()->isEnabled());
    EXPECT_EQ(flagsOf(menu), (Flags{false, false, false, false, false, true}));
}

TEST_F(MenuBar, ExchangeNeedsAFullRackInTheBagAndNoTileOnTheBoard) {
    GameMenu menu(nullptr); // a bar on its own
    Bag bag;
    Board board;
    while (bag.nbTilesLeft() > Rules::maxRackTiles())
        bag.draw();
    menu.updateStatesFromBoard(&board, &bag);
    EXPECT_TRUE(menu.getExchangeItem()->isEnabled()) << "exactly a full rack left";
    bag.draw();
    menu.updateStatesFromBoard(&board, &bag);
    EXPECT_FALSE(menu.getExchangeItem()->isEnabled()) << "one tile fewer";
    // One tile dropped on the board: play and get back on, exchange and pass off; taken back, the reverse.
    for (int i = 0; i < 8; ++i)
        bag.pushBackSquare('E');
    auto tile = engine::Sprite::createWithSpriteFrameName("tiles.png");
    board.addSpriteOnTheBoardFromSprite(112, tile, true);
    menu.updateStatesFromBoard(&board, &bag);
    EXPECT_EQ(flagsOf(menu), (Flags{true, true, false, true, false, true}));
    board.removeSpritesFromPlayer();
    menu.updateStatesFromBoard(&board, &bag);
    EXPECT_EQ(flagsOf(menu), (Flags{true, false, true, false, true, true}));
}

TEST_F(MenuBar, FiveButtonsAlongTheBottomAndTheMenuButtonInTheCorner) {
    GameMenu menu(nullptr); // a bar on its own
    root()->addChild(menu.getNode());
    engine::MenuItem* items[] = {menu.getShuffleItem(), menu.getGetBackItem(), menu.getExchangeItem(),
                                 menu.getPlayItem(), menu.getPassItem()};
    float lastX = -1;
    for (engine::MenuItem* item : items) {
        engine::Point bottom = item->convertToWorldSpace(engine::Point(item->contentSize().width / 2, 0));
        EXPECT_NEAR(bottom.y, 0, 0.5f);
        EXPECT_GT(bottom.x, lastX);
        lastX = bottom.x;
    }
    // The row is centred with equal gaps: a fifth of the window per button.
    engine::Point first = items[0]->convertToWorldSpace(engine::Point(items[0]->contentSize().width / 2, 0));
    EXPECT_NEAR(first.x, 640 / 10.0f, 1);
    EXPECT_NEAR(lastX, 640 * 9 / 10.0f, 1);
    engine::MenuItem* button = menu.getMenuButtonItem();
    EXPECT_EQ(button->convertToWorldSpace(engine::Point(0, button->contentSize().height)),
              engine::Point(0, 960));
}

class ScoreTable : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        score = engine::make<Score>();
        root()->addChild(score->getTableNode(), 4);
        root()->addChild(score->getDetailsNode(), 3);
    }
    void TearDown() override {
        score.reset();
        seats.clear();
        ScreenTest::TearDown();
    }
    std::vector<Player*> players(int n) {
        std::vector<Player*> list;
        for (int i = 0; i < n; ++i) {
            seats.push_back(std::make_unique<ScriptedPlayer>(
                SavedPlayerStruct{"Bot", 1, "P" + std::string(1, char('a' + i)), ""}));
            list.push_back(seats.back().get());
        }
        return list;
    }
    // A turn of `p` scoring s.
    static void turn(Player* p, int s) {
        p->history.push_back(s);
        p->score += s;
        p->cumulHistory.push_back(p->score);
    }
    std::string cell(int column, int row, size_t label) const {
        engine::Sprite* square = score->getSpriteFromCoord(engine::Point(float(column), float(row)));
        if (label >= square->children().size()) return "";
        return static_cast<engine::Label*>(square->children()[label].get())->string();
    }
    engine::RefPtr<Score> score;
    std::vector<std::unique_ptr<Player>> seats;
};

TEST_F(ScoreTable, RowsThatFitAndTheSlotsOfTwoPlayers) {
    engine::Size table = engine::Sprite::createWithSpriteFrameName("score_table.png")->contentSize();
    engine::Size strip = engine::Sprite::createWithSpriteFrameName("score_strip.png")->contentSize();
    engine::Size square = engine::Sprite::createWithSpriteFrameName("score_square.png")->contentSize();
    int expected = int((960 - table.height - strip.height) / square.height - 1);
    EXPECT_EQ(score->getRows(), expected);
    EXPECT_EQ(score->getNbMaxScoreLines(square.height), expected);
    EXPECT_EQ(score->getClosedPosition(), engine::Point(320, 960 - table.height));
    EXPECT_EQ(score->getOpenPosition(),
              engine::Point(320, 960 - table.height - strip.height - float(expected + 1) * square.height));

    std::vector<Player*> two = players(2);
    score->setDetailsPlayersName(two);
    score->initPlayerTableScore(two);
    EXPECT_EQ(score->getTableLabel(0)->string(), "Pa : 0");
    EXPECT_EQ(score->getTableLabel(1)->string(), "Pb : 0");
    for (int slot = 2; slot < 5; ++slot)
        EXPECT_EQ(score->getTableLabel(slot)->string(), "- -");
    // Three on the upper line, two on the lower, around the table's top centre.
    float cw = table.width / 3, ch = table.height / 2;
    EXPECT_EQ(score->getTableLabel(0)->position(), engine::Point(-cw, -ch / 2));
    EXPECT_EQ(score->getTableLabel(4)->position(), engine::Point(cw, -ch * 3 / 2));
}

// Names may be ten letters long: with five of the widest, each name and score
// stays inside its own slot of the table and each heading inside its cell.
TEST_F(ScoreTable, TheLongestNamesKeepToTheirSlotsAndHeadings) {
    std::vector<Player*> five;
    for (int i = 0; i < 5; ++i) {
        seats.push_back(std::make_unique<ScriptedPlayer>(SavedPlayerStruct{"Bot", 1, "Wwwwwwwwww", ""}));
        five.push_back(seats.back().get());
        turn(five.back(), 999);
    }
    score->setDetailsPlayersName(five);
    score->initPlayerTableScore(five);
    const float cw = engine::Sprite::createWithSpriteFrameName("score_table.png")->contentSize().width / 3;
    for (int slot = 0; slot < 5; ++slot) {
        engine::Label* label = score->getTableLabel(slot);
        ASSERT_EQ(label->string(), "Wwwwwwwwww : 999");
        const float centre = label->position().x;
        EXPECT_LE(label->boundingBox().size.width, cw * 0.95f) << slot;
        EXPECT_NEAR(label->boundingBox().midX(), centre, 0.5f) << slot;
    }
    int headings = 0;
    for (auto& cell : score->getDetailsNode()->children())
        for (auto& child : cell->children())
            if (auto* name = dynamic_cast<engine::Label*>(child.get());
                name && name->string() == "Wwwwwwwwww") {
                ++headings;
                EXPECT_GE(name->boundingBox().minX(), 0);
                EXPECT_LE(name->boundingBox().maxX(), cell->contentSize().width);
            }
    EXPECT_EQ(headings, 5);
}

TEST_F(ScoreTable, OldTurnsScrollOutAtTheTop) {
    std::vector<Player*> two = players(2);
    score->setDetailsPlayersName(two);
    score->initPlayerTableScore(two);
    const int rows = score->getRows();
    ASSERT_GT(rows, 3);
    // Seat 0 has played one turn more than seat 1; a pass scores 0 and keeps the total.
    for (int k = 0; k < rows + 3; ++k) {
        turn(two[0], k == 1 ? 0 : 10 + k);
        if (k < rows + 2) turn(two[1], 5);
    }
    score->updatePlayersScore(two);
    const int first = rows + 3 - rows; // the oldest turn still shown
    EXPECT_EQ(cell(0, 0, 0), std::to_string(two[0]->history[first]));
    EXPECT_EQ(cell(0, 0, 1), std::to_string(two[0]->cumulHistory[first]));
    EXPECT_EQ(cell(0, rows - 1, 0), std::to_string(two[0]->history.back()));
    EXPECT_EQ(cell(1, rows - 2, 1), std::to_string(two[1]->cumulHistory.back()));
    EXPECT_EQ(cell(1, rows - 1, 0), "") << "seat 1 has not played the newest turn yet";
    EXPECT_EQ(score->getTableLabel(0)->string(), "Pa : " + std::to_string(two[0]->score));

    // Before scrolling, the pass of turn 2 shows 0 and an unchanged total.
    std::vector<Player*> fresh = players(2);
    turn(fresh[0], 12);
    turn(fresh[0], 0);
    score->updatePlayersScore(fresh);
    EXPECT_EQ(cell(0, 1, 0), "0");
    EXPECT_EQ(cell(0, 1, 1), "12");
}

TEST_F(ScoreTable, TheStripIsTouchedWithinItsWidenedArea) {
    engine::Rect strip = score->getStrip()->boundingBox();
    float dx = strip.size.width / 2, dy = strip.size.height * 0.9f;
    struct Case {
        engine::Point p;
        bool hit;
    } cases[] = {
        {{strip.midX(), strip.midY()}, true},
        {{strip.minX() - dx + 1, strip.midY()}, true},
        {{strip.minX() - dx - 1, strip.midY()}, false},
        {{strip.maxX() + dx - 1, strip.midY()}, true},
        {{strip.midX(), strip.maxY() + dy - 0.5f}, true},
        {{strip.midX(), strip.maxY() + dy + 1}, false},
        {{strip.midX(), strip.minY() - dy + 0.5f}, true},
        {{strip.midX(), strip.minY() - dy - 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(score->isDetailsScoreStripTouched(c.p), c.hit) << c.p.x << "," << c.p.y;

    // Touches: in the normal state only the strip is taken; with the details open, any touch.
    auto at = [&](engine::Point local) { return score->getDetailsNode()->convertToWorldSpace(local); };
    engine::Touch onStrip(0, at(engine::Point(strip.midX(), strip.midY())), 960);
    engine::Touch away(0, engine::Point(320, 200), 960);
    EXPECT_TRUE(score->touchBegan(&onStrip, nullptr, GAME_STATE_NORMAL));
    EXPECT_FALSE(score->touchBegan(&away, nullptr, GAME_STATE_NORMAL));
    EXPECT_TRUE(score->touchBegan(&away, nullptr, GAME_STATE_SCORE_DETAILS));
    EXPECT_FALSE(score->touchBegan(&onStrip, nullptr, GAME_STATE_MENU));
    // A touch that began on the strip and ended away from it leaves the details closed.
    score->touchEnded(&away, nullptr, GAME_STATE_SCORE_DETAILS);
    advance(0.2f);
    EXPECT_EQ(score->getDetailsNode()->position(), score->getClosedPosition());
    score->touchEnded(&onStrip, nullptr, GAME_STATE_SCORE_DETAILS);
    advance(0.2f);
    EXPECT_EQ(score->getDetailsNode()->position(), score->getOpenPosition());
    score->touchEnded(&away, nullptr, GAME_STATE_NORMAL);
    advance(0.2f);
    EXPECT_EQ(score->getDetailsNode()->position(), score->getClosedPosition());
}

} // namespace
