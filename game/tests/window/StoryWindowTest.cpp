// What the board tells, drawn in a real window: a person laying tiles after the
// computer's move sees the computer's tiles tinted, their own tiles tinted apart,
// and the badge with the points over the play button; read back as pixels at
// window sizes from the smallest phone to the large tablet, and a tall phone.
//
// LEXORA_SCREENSHOTS=DIR also writes the pictures there, to look at.
#include "GameWindowSupport.h"

#include "Bot.h"
#include "Rules.h"
#include "SavingParam.h"
#include "common/Resource.h"
#include "common/ScreenLayout.h"
#include "engine/Menu.h"
#include "play/Board.h"
#include "play/GameMenu.h"
#include "play/GameScene.h"
#include "play/HistoryView.h"
#include "play/HumanPlayer.h"
#include "play/JokerPopup.h"
#include "play/MoveBadge.h"
#include "play/Score.h"
#include "play/UnseenView.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SdlView.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

uint32_t rgbOf(ScreenLayout::Rgb c) {
    return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// Blue over red: the tinted tile faces differ from the untinted art mostly there.
float blueOverRed(uint32_t c) {
    return float(c & 0xFF) / float(std::max(1u, (c >> 16) & 0xFF));
}

class StoryWindow : public GameWindowTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        startServer("1600x2100x24");
        if (IsSkipped() || HasFatalFailure()) return;
        openWindow(engine::Size(float(GetParam().first), float(GetParam().second)));
        SavingParam::saveLanguageCode("en");
        SavingParam::setAutozoomBoard(false);
    }
    void keep(const Picture& p, const std::string& name) {
        GameWindowTest::keep(p, name + "-" + std::to_string(p.width) + "x" + std::to_string(p.height));
    }
    // A finger from one window point to another, in a few steps.
    void drag(engine::Point from, engine::Point to) {
        auto& touches = engine::SceneManager::shared().touchDispatcher();
        touches.began(0, from);
        for (int i = 1; i <= 6; ++i)
            touches.moved(0, from + (to - from) * (float(i) / 6));
        touches.ended(0, to);
        advance(0.3f);
    }
};

TEST_P(StoryWindow, TheLastMoveTintAndTheBadgeOverPlay) {
    GameOptions options;
    options.setup = GameSetup{
        {{"MainHumanPlayer", -1, "Ann", "US_OWL2"}, {"Bot", 4, "Bob", "US_OWL2"}}, "us_owl2", "classic"};
    options.seed = 11;
    engine::SceneManager::shared().runWithScene(GameScene::scene(options));
    advance(0.05f);
    advance(0.05f);
    GameScene* game = GameScene::getInstance();
    ASSERT_TRUE(game && game->isLoaded());
    for (int i = 0; i < 4 && !GameScene::isPerson(game->getCurrentPlayer()); ++i)
        advance(1.1f);
    if (game->moves.empty()) {
        // Ann plays first here: she passes, so that Bob's tiles lie on the board.
        game->passPlayerTurn();
        advance(1.1f);
    }
    HumanPlayer* ann = game->currentPerson();
    ASSERT_NE(ann, nullptr);
    Board& board = *game->getBoard();
    ASSERT_FALSE(board.markedSquares().empty()) << "Bob's move is marked";

    // Ann lays the coach's move, tile by tile, without playing it.
    Bot coach("coach", "us_owl2.trie", 4);
    for (const Move& m : game->moves)
        if (!isPass(m) && !isExchange(m)) coach.apply(m);
    coach.letters = ann->letters;
    Move move = coach.getMove();
    ASSERT_FALSE(move.empty());
    const float side = board.getSquareSize() / board.getScaleFactor();
    for (const Put& put : move) {
        int slot = 0;
        const std::string value(1, put.joker ? '*' : char(std::tolower(put.tile())));
        while (slot < Rules::maxRackTiles() && ann->rackTile(slot)->userData() != value)
            ++slot;
        ASSERT_LT(slot, Rules::maxRackTiles());
        engine::Sprite* tile = ann->rackTile(slot);
        engine::Point from = ann->getRackLayer()->convertToWorldSpace(Board::getPositionCenterOfSprite(tile));
        engine::Point corner =
            board.getSquareSpritePositionFromCoord(put.pos() % Rules::xsize(), put.pos() / Rules::xsize());
        engine::Point to =
            board.getSquaresLayer()->convertToWorldSpace(corner + engine::Point(side / 2, -side / 2));
        drag(from, to);
        if (put.joker) game->getJokerPopup()->field()->insertText(std::string(1, char(put.tile())));
        if (game->getState() == GAME_STATE_JOKER) game->hideChooseJokerValuePopup();
    }
    advance(0.3f);
    MoveBadge* badge = game->getMoveBadge();
    ASSERT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), std::to_string(coach.getScoreMove()) + " pts");
    Picture p = picture();
    keep(p, "story");

    // The badge: its green face left of the text, and white text in its middle.
    engine::ColorLayer* face = badge->background();
    engine::Point left = face->convertToWorldSpace(
        engine::Point(face->contentSize().height * 0.25f, face->contentSize().height / 2));
    EXPECT_LE(channelDistance(p.at(left), rgbOf(ScreenLayout::badgeScoreColour)), 30)
        << std::hex << p.at(left) << " at " << left.x << "," << left.y;
    engine::Label* text = badge->label();
    engine::Rect box = text->boundingBox();
    engine::Point bottomLeft = badge->convertToWorldSpace(box.origin);
    int light = 0;
    for (float x = 0; x < box.size.width; x += 1)
        for (float y = 0; y < box.size.height; y += 1)
            if (channelDistance(p.at(bottomLeft + engine::Point(x, y)), 0xFFFFFF) < 60) ++light;
    EXPECT_GT(light, 6) << "no text on the badge";
    EXPECT_GE(face->convertToWorldSpace(engine::Point(0, 0)).x, 0) << "the badge leaves the window";
    EXPECT_LE(face->convertToWorldSpace(engine::Point(face->contentSize().width, 0)).x, float(p.width));

    // Bob's tiles are amber (less blue than red), the tiles Ann laid bluer than the art, others plain.
    auto faceOf = [&](engine::Sprite* tile) {
        return p.at(tile->convertToWorldSpace(
            engine::Point(tile->contentSize().width * 0.15f, tile->contentSize().height * 0.85f)));
    };
    for (Pos pos : board.markedSquares())
        EXPECT_LT(blueOverRed(faceOf(board.tileSpriteAt(pos))), 0.5f) << "last move at " << pos;
    for (const auto& tile : board.getPlacedTiles())
        EXPECT_GT(blueOverRed(faceOf(tile)), 1.0f) << "a tile laid this turn";
    for (Pos pos = 0; pos < Rules::numFields(); ++pos) {
        engine::Sprite* tile = board.tileSpriteAt(pos);
        const auto& marked = board.markedSquares();
        if (!tile || std::find(marked.begin(), marked.end(), pos) != marked.end()) continue;
        EXPECT_GT(blueOverRed(faceOf(tile)), 0.85f) << "an older tile at " << pos;
        EXPECT_LT(blueOverRed(faceOf(tile)), 1.0f) << "an older tile at " << pos;
    }

    // The blank's letter picker: 26 light keys over the dimmed screen.
    game->displayChooseJokerValuePopup();
    advance(0.1f);
    Picture picker = picture();
    keep(picker, "blank-picker");
    JokerPopup* popup = game->getJokerPopup();
    for (char c : {'A', 'M', 'Z'}) {
        engine::MenuItem* key = popup->keyFor(c);
        engine::Point corner = key->convertToWorldSpace(
            engine::Point(key->contentSize().width * 0.12f, key->contentSize().height * 0.88f));
        EXPECT_GT(picker.at(corner) & 0xFF, 0xB0u)
            << "key " << c << " is not drawn light: " << std::hex << picker.at(corner);
    }
    game->hideChooseJokerValuePopup();
    game->getJokerPopup()->close();
    game->getPopups().close();

    // The in-game menu with its four buttons inside the popup, the history and the unseen tiles.
    game->displayMainMenuGamePopup();
    advance(0.1f);
    keep(picture(), "menu");
    engine::Sprite* menuPopup = game->getGamePopup();
    ASSERT_NE(menuPopup, nullptr);
    for (auto& child : menuPopup->children())
        if (auto* column = dynamic_cast<engine::Menu*>(child.get()))
            for (auto& item : column->children()) {
                engine::Rect box = item->boundingBox();
                EXPECT_GE(column->convertToWorldSpace(box.origin).y,
                          menuPopup->convertToWorldSpace({0, 0}).y);
                EXPECT_LE(column->convertToWorldSpace({box.maxX(), box.maxY()}).y,
                          menuPopup->convertToWorldSpace({0, menuPopup->contentSize().height}).y);
            }
    game->displayHistoryView();
    advance(0.1f);
    keep(picture(), "history");
    ASSERT_NE(game->getHistoryView(), nullptr);
    EXPECT_GT(game->getHistoryView()->rowsShown(), 0);
    game->getPopups().close();
    game->displayUnseenTiles();
    advance(0.1f);
    Picture unseen = picture();
    keep(unseen, "unseen");
    ASSERT_NE(game->getUnseenView(), nullptr);
    engine::ColorLayer* panel = game->getUnseenView()->panel();
    EXPECT_GE(panel->position().y, 0);
    EXPECT_LE(panel->position().y + panel->contentSize().height, float(unseen.height));
}

// The smallest set, a common phone, a tall phone (about 9:19.5), the default
// window, the tablet and the large tablet.
INSTANTIATE_TEST_SUITE_P(Sizes, StoryWindow,
                         ::testing::Values(std::pair{320, 480}, std::pair{360, 640}, std::pair{390, 844},
                                           std::pair{640, 960}, std::pair{768, 1024}, std::pair{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
