// The board's view: squares and tiles, coordinates, the queries over model and
// dropped tiles, zoom and its clamping, panning and dragging a dropped tile.
#include "play/Board.h"
#include "Rules.h"
#include "ScreenTestSupport.h"
#include "play/GameState.h"

#include "engine/Label.h"
#include "engine/SceneManager.h"
#include "engine/Touch.h"

#include <cmath>
#include <sstream>

namespace {

class BoardView : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        board = engine::make<Board>();
        root()->addChild(board->getSquaresLayer(), -2);
        root()->addChild(board->getBorder(), -1);
        root()->addChild(board->getTopLayer(), 10);
        board->displayBoard();
    }
    void TearDown() override {
        board.reset();
        ScreenTest::TearDown();
    }

    // A window point over layer point p.
    engine::Point onScreen(engine::Point p) const { return board->getSquaresLayer()->convertToWorldSpace(p); }
    // The window point at the middle of square (x, y).
    engine::Point squareCentre(int x, int y) const {
        float side = board->getSquareSize() / board->getScaleFactor();
        return onScreen(board->getSquareSpritePositionFromCoord(x, y) + engine::Point(side / 2, -side / 2));
    }
    bool began(engine::Point at, bool doubleTap = false, int state = GAME_STATE_NORMAL) {
        touch = std::make_unique<engine::Touch>(0, at, 960);
        return board->touchBegan(touch.get(), nullptr, doubleTap, state);
    }
    void moved(engine::Point to, int state = GAME_STATE_NORMAL) {
        touch->moveTo(to);
        board->touchMoved(touch.get(), nullptr, state);
    }
    void ended(int state = GAME_STATE_NORMAL) { board->touchEnded(touch.get(), nullptr, state); }
    // A tile sprite as the rack hands it over, dropped on square pos.
    engine::Sprite* drop(Pos pos, const std::string& value) {
        auto tile = engine::Sprite::createWithSpriteFrameName("tiles.png");
        tile->setUserData(value);
        board->addSpriteOnTheBoardFromSprite(pos, tile, true);
        return tile;
    }
    static std::string labelText(const engine::Node* sprite, size_t i) {
        if (i >= sprite->children().size()) return "<none>";
        return static_cast<const engine::Label*>(sprite->children()[i].get())->string();
    }

    engine::RefPtr<Board> board;
    std::unique_ptr<engine::Touch> touch;
};

TEST_F(BoardView, GeometryFollowsTheResourceSetAndTheScale) {
    // 640 points wide: "iPhoneHD", S = 84, margin 5, scale 1.
    EXPECT_EQ(board->getSquareSize(), 84);
    EXPECT_EQ(board->getBoardSize(), 84 * 15);
    engine::Rect border = board->getBorder()->boundingBox();
    EXPECT_EQ(border.size.width, 640);
    // The border's top sits a third of the free height below the window's top.
    EXPECT_FLOAT_EQ(border.maxY(), 960 - (960 - border.size.height) / 3);
    EXPECT_EQ(board->getBoardInitialPosition(), engine::Point(5, border.minY() + 5));
    EXPECT_EQ(board->getSquaresLayer()->scale(), 0.5f);
    EXPECT_EQ(board->getSquaresLayer()->position(), board->getBoardInitialPosition());

    // Under a scale factor of 2 the layer coordinates halve: (0,0) at (0,630), (14,14) at (588,42).
    engine::SceneManager::shared().setContentScaleFactor(2);
    Board scaled;
    EXPECT_EQ(scaled.getSquareSpritePositionFromCoord(0, 0), engine::Point(0, 630));
    EXPECT_EQ(scaled.getSquareSpritePositionFromCoord(14, 14), engine::Point(588, 42));
    EXPECT_EQ(scaled.getSquareSpriteCoordFromPosition(engine::Point(589, 41)), engine::Point(14, 14));
}

TEST_F(BoardView, PositionsUnderPointsStayInTheirRow) {
    const float side = 84;
    struct Case {
        engine::Point p;
        Pos expected;
    } cases[] = {
        {{side * 3 + 1, 1260 - side * 2 - 1}, 3 + 2 * 15}, // inside square (3, 2)
        {{-1, 1260 - side * 2 - 1}, 0 + 2 * 15},           // left of the first column: column 0, same row
        {{-side * 3, 1260 - side * 5 - 1}, 0 + 5 * 15},    // far left
        {{1260 + 30, 1260 - side * 2 - 1}, 14 + 2 * 15},   // right of the last column
        {{1260 - 1, 1}, 14 + 14 * 15},                     // the last square's corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(board->getPosFromPosition(c.p), c.expected) << c.p.x << "," << c.p.y;
}

TEST_F(BoardView, SquaresShowTheirPremiumsAndTheStar) {
    // Every square gets a sprite; a premium square a white label, the star none.
    ASSERT_EQ(board->getSquaresLayer()->children().size(), size_t(Rules::numFields()));
    auto spriteAt = [&](Pos pos) -> engine::Node* {
        engine::Point corner = board->getSquareSpritePositionFromCoord(pos % 15, pos / 15);
        for (auto& child : board->getSquaresLayer()->children())
            if (child->position() == corner) return child.get();
        return nullptr;
    };
    ASSERT_TRUE(spriteAt(Rules::startPos()));
    EXPECT_TRUE(spriteAt(Rules::startPos())->children().empty()) << "the star shows no premium";
    for (Pos pos = 0; pos < Rules::numFields(); ++pos) {
        if (pos == Rules::startPos()) continue;
        bool premium = Rules::letterMultiplier(pos) > 1 || Rules::wordMultiplier(pos) > 1;
        EXPECT_EQ(spriteAt(pos)->children().size(), premium ? 1u : 0u) << pos;
    }
}

TEST_F(BoardView, TilesCarryLetterAndPoints) {
    // An applied move: a Q (10 points) and a blank standing for U (no points shown).
    board->apply(Move{Put(112, 'Q'), Put(113, 'U', true)}, true, false);
    engine::Sprite* q = board->tileSpriteAt(112);
    engine::Sprite* u = board->tileSpriteAt(113);
    ASSERT_TRUE(q && u);
    EXPECT_EQ(labelText(q, 0), "Q");
    EXPECT_EQ(labelText(q, 1), "10");
    EXPECT_EQ(u->children().size(), 1u) << "a blank shows its letter only";
    EXPECT_EQ(labelText(u, 0), "U");
    EXPECT_EQ(q->scale(), 1);

    // An unchosen joker shows nothing; a computer's tile grows into place in 0.8 s.
    auto joker = engine::Sprite::createWithSpriteFrameName("tiles.png");
    Board::addLetterLabel('*', joker);
    Board::addScoreLabel('*', joker);
    EXPECT_TRUE(joker->children().empty());
    board->apply(Move{Put(114, 'I')}, true, true);
    engine::Sprite* grown = board->tileSpriteAt(114);
    EXPECT_EQ(grown->scale(), 0);
    advance(0.4f);
    EXPECT_NEAR(grown->scale(), 0.5f, 0.05f);
    // The square shows round the growing tile, and is no longer drawn once the tile covers it.
    auto squareAt = [&](Pos pos) -> engine::Node* {
        engine::Point corner = board->getSquareSpritePositionFromCoord(pos % 15, pos / 15);
        for (auto& child : board->getSquaresLayer()->children())
            if (child->position() == corner && child.get() != board->tileSpriteAt(pos)) return child.get();
        return nullptr;
    };
    ASSERT_TRUE(squareAt(114) && squareAt(112));
    EXPECT_TRUE(squareAt(114)->isVisible());
    EXPECT_FALSE(squareAt(112)->isVisible());
    advance(0.5f);
    EXPECT_EQ(grown->scale(), 1);
    EXPECT_FALSE(squareAt(114)->isVisible());
}

TEST_F(BoardView, QueriesSeeModelAndDroppedTiles) {
    board->apply(Move{Put(112, 'A', true)});
    drop(113, "t");
    drop(114, " ");
    EXPECT_FALSE(board->isboardEmptyAtPosition(-1));
    EXPECT_FALSE(board->isboardEmptyAtPosition(Rules::numFields()));
    EXPECT_FALSE(board->isboardEmptyAtPosition(112));
    EXPECT_FALSE(board->isboardEmptyAtPosition(113));
    EXPECT_TRUE(board->isboardEmptyAtPosition(115));
    EXPECT_EQ(board->getSquareValueAtPosition(112), "A*");
    EXPECT_EQ(board->getSquareValueAtPosition(113), "t");
    EXPECT_EQ(board->getSquareValueAtPosition(114), "");
    EXPECT_EQ(board->getSquareValueAtPosition(115), "");
    EXPECT_EQ(board->getLetterMultiplierAtPosition(112), 1);
    EXPECT_EQ(board->getWordMultiplierAtPosition(112), 1);
    EXPECT_EQ(board->getWordMultiplierAtPosition(0), int(Rules::wordMultiplier(0)));
    // A dropped tile being dragged no longer holds its square.
    board->setDraggedTile(board->getPlacedTiles()[0]);
    EXPECT_TRUE(board->isboardEmptyAtPosition(113));
    board->setDraggedTile(nullptr);
    // Applying a move takes the dropped tiles away.
    board->apply(Move{Put(116, 'E')}, true, false);
    EXPECT_TRUE(board->getPlacedTiles().empty());
    EXPECT_TRUE(board->isboardEmptyAtPosition(113));
}

TEST_F(BoardView, DoubleTapZoomsAroundThePointAndBack) {
    const float B = board->getBoardSize(), k = board->getScaleFactor();
    const engine::Point initial = board->getBoardInitialPosition();
    // Near the lower-left corner: the lower-left quarter is in view (offset clamped to (0, 0)).
    EXPECT_FALSE(began(squareCentre(0, 14), true));
    EXPECT_TRUE(board->isZoomed());
    EXPECT_EQ(board->getSquaresLayer()->scale(), 1);
    EXPECT_EQ(board->getSquaresLayer()->position(), initial);
    EXPECT_EQ(board->getTopLayer()->position(), initial);
    // A second double tap zooms out to the initial place.
    began(squareCentre(0, 14), true);
    EXPECT_FALSE(board->isZoomed());
    EXPECT_EQ(board->getSquaresLayer()->scale(), 0.5f);
    EXPECT_EQ(board->getSquaresLayer()->position(), initial);
    // Near the centre: the tapped square comes to the middle of the border area.
    engine::Point centre = squareCentre(7, 7);
    began(centre, true);
    engine::Point middle = initial + engine::Point(B / (4 * k), B / (4 * k));
    engine::Point nowAt = onScreen(board->getSquareSpritePositionFromCoord(7, 7) + engine::Point(42, -42));
    EXPECT_NEAR(nowAt.x, middle.x, 1);
    EXPECT_NEAR(nowAt.y, middle.y, 1);
    // Zooming in while zoomed leaves the view as it is.
    engine::Point before = board->getSquaresLayer()->position();
    board->zoomBoard(true, engine::Point(0, 0));
    EXPECT_EQ(board->getSquaresLayer()->position(), before);
}

TEST_F(BoardView, PanningStopsAtTheEdgesAndNeedsTheZoom) {
    const float B = board->getBoardSize(), k = board->getScaleFactor();
    const engine::Point initial = board->getBoardInitialPosition();
    engine::Point inside = squareCentre(7, 7);
    // At half scale panning does nothing.
    EXPECT_TRUE(began(inside));
    moved(inside + engine::Point(40, 40));
    ended();
    EXPECT_EQ(board->getSquaresLayer()->position(), initial);

    board->zoomBoard(true, engine::Point(B / (2 * k), B / (2 * k)));
    // Dragged far right and up it stops at offset 0; far left and down at -B / (2k).
    engine::Point middle = world(board->getBorder(), engine::Point(320, 320));
    auto drag = [&](engine::Point step, int times) {
        for (int i = 0; i < times; ++i) {
            began(middle);
            moved(middle + step);
            ended();
        }
    };
    drag(engine::Point(150, 150), 6);
    EXPECT_EQ(board->getSquaresLayer()->position(), initial);
    drag(engine::Point(-150, -150), 8);
    EXPECT_EQ(board->getSquaresLayer()->position(), initial + engine::Point(-B / (2 * k), -B / (2 * k)));
    EXPECT_EQ(board->getProtectedBoardLocation(engine::Point(50, -2000), true, false),
              engine::Point(0, -B / (2 * k)));
    EXPECT_EQ(board->getProtectedBoardLocation(initial + engine::Point(50, 10), false, true), initial);
}

TEST_F(BoardView, ADroppedTileCanBeDraggedToAFreeSquareOnly) {
    board->apply(Move{Put(112, 'A')});
    engine::Sprite* tile = drop(113, "t");
    engine::Point start = tile->position();
    // Picked up: it floats on the drag layer while it moves.
    EXPECT_TRUE(began(squareCentre(113 % 15, 113 / 15)));
    EXPECT_EQ(board->getDraggedTile(), tile);
    EXPECT_EQ(tile->parent(), board->getTopLayer());
    // Onto the occupied square 112: it slides back in 0.15 s.
    moved(squareCentre(112 % 15, 112 / 15));
    ended();
    EXPECT_EQ(tile->parent(), board->getSquaresLayer());
    EXPECT_EQ(board->getDraggedTile(), nullptr);
    advance(0.2f);
    EXPECT_EQ(tile->position(), start);
    // Onto the free square two below: it lands there and stays a placed tile.
    began(squareCentre(113 % 15, 113 / 15));
    moved(squareCentre(113 % 15, 113 / 15 + 2));
    ended();
    advance(0.2f);
    EXPECT_EQ(board->getPosFromSquare(tile), 113 + 30);
    ASSERT_EQ(board->getPlacedTiles().size(), 1u);
    EXPECT_EQ(board->getSquareValueAtPosition(113 + 30), "t");
}

TEST_F(BoardView, TouchesOutsideTheNormalStateOrTheBorderDoNothing) {
    engine::Sprite* tile = drop(113, "t");
    for (int state : {GAME_STATE_EXCHANGE, GAME_STATE_SCORE_DETAILS, GAME_STATE_JOKER, GAME_STATE_MENU}) {
        EXPECT_FALSE(began(squareCentre(113 % 15, 113 / 15), false, state));
        EXPECT_FALSE(began(squareCentre(7, 7), true, state));
        EXPECT_EQ(board->getDraggedTile(), nullptr);
        EXPECT_FALSE(board->isZoomed());
    }
    // Below the border (the rack and the menu bar) the board takes nothing.
    EXPECT_FALSE(began(engine::Point(320, 20)));
    // A single tap inside that misses every dropped tile is still claimed.
    EXPECT_TRUE(began(squareCentre(0, 0)));
    EXPECT_EQ(board->getDraggedTile(), nullptr);
    EXPECT_EQ(tile->parent(), board->getSquaresLayer());
}

} // namespace
