// The board's view: the border, the two layers, the square and tile sprites, the
// tiles dropped this turn, and the conversions between positions and layer points.
// Zoom, panning and touches are in BoardTouch.cpp.
#include "play/Board.h"
#include "common/PopupParts.h"
#include "common/ScreenLayout.h"

#include "Rules.h"
#include "common/Resource.h"
#include "common/Utils.h"

#include "engine/Action.h"
#include "engine/Assert.h"
#include "engine/Label.h"
#include "engine/SceneManager.h"

#include <cctype>
#include <cmath>
#include <cstdio>

using engine::Sprite;

namespace {} // namespace

// Both sprite tables have one slot per square, indexed by position and null until something is
// drawn there. Resource sizes are in pixels and are divided by scaleFactor for points: a 40-pixel
// square at factor 2 is 20 points wide. boardSize comes from the number of rows alone, so the
// board is taken to be square.
Board::Board() : tileSprites(Rules::numFields(), nullptr), squareSprites(Rules::numFields(), nullptr) {
    engine::SceneManager& manager = engine::SceneManager::shared();
    scaleFactor = manager.contentScaleFactor();
    winSize = manager.windowSize();
    tagResource resource = chooseResource();
    squareSize = resource.squareSize;
    boardSize = squareSize * static_cast<float>(Rules::ysize());
    boardMargin = resource.boardMargin;
    // Comes before getBoardInitialPosition, which reads the border's bounding box.
    initBorder();
    engine::Point initial = getBoardInitialPosition();
    for (engine::RefPtr<engine::Node>* layer : {&squaresLayer, &topLayer}) {
        *layer = engine::Node::create();
        (*layer)->setAnchorPoint(engine::Point(0, 0));
        (*layer)->setContentSize(engine::Size(boardSize / scaleFactor, boardSize / scaleFactor));
    }
    placeLayers(initial, HALF_SCALE);
}

Board::~Board() = default;

void Board::initBorder() {
    border = Sprite::createWithSpriteFrameName("border.png");
    border->setAnchorPoint(engine::Point(0, 1));
    float h = border->contentSize().height;
    // A third of the free height above the board, two thirds below for the rack and the menu bar.
    border->setPosition(engine::Point(0, winSize.height - ScreenLayout::borderTopGap(winSize.height, h)));
}

engine::Point Board::getBoardInitialPosition() const {
    engine::Rect box = border->boundingBox();
    // The inner bottom-left corner of the border, where the layers' own (0, 0) is put.
    return engine::Point(box.minX() + boardMargin / scaleFactor, box.minY() + boardMargin / scaleFactor);
}

// Moves both layers together. They share size, anchor, scale and position, so a point has the same
// coordinates in either of them.
void Board::placeLayers(engine::Point position, float scale) {
    for (engine::Node* layer : {squaresLayer.get(), topLayer.get()}) {
        layer->setScale(scale);
        layer->setPosition(position);
    }
}

// Creates the empty squares. One that already holds a tile is skipped and its slot in
// squareSprites stays as it was, which is why the tile code accepts a null square.
void Board::displayBoard() {
    for (int y = 0; y < Rules::ysize(); ++y) {
        for (int x = 0; x < Rules::xsize(); ++x) {
            Pos pos = x + y * Rules::xsize();
            // The star hides any premium of its square; a letter premium wins over a word premium.
            Sprite* square = nullptr;
            if (pos == Rules::startPos() && empty(pos))
                square = addSpriteOnTheBoardFromFileName(pos, "square_star.png", "");
            else if (!empty(pos))
                continue;
            else if (Rules::letterMultiplier(pos) == 2)
                square = addSpriteOnTheBoardFromFileName(
                    pos, "square_DL.png", Utils::localizedString("game.board.tiles.double.letter"));
            else if (Rules::letterMultiplier(pos) == 3)
                square = addSpriteOnTheBoardFromFileName(
                    pos, "square_TL.png", Utils::localizedString("game.board.tiles.triple.letter"));
            else if (Rules::wordMultiplier(pos) == 2)
                square = addSpriteOnTheBoardFromFileName(
                    pos, "square_DW.png", Utils::localizedString("game.board.tiles.double.word"));
            else if (Rules::wordMultiplier(pos) == 3)
                square = addSpriteOnTheBoardFromFileName(
                    pos, "square_TW.png", Utils::localizedString("game.board.tiles.triple.word"));
            else
                square = addSpriteOnTheBoardFromFileName(pos, "square.png", "");
            squareSprites[pos] = square;
        }
    }
}

Sprite* Board::addSpriteOnTheBoardFromFileName(Pos pos, const char* frameName, const std::string& label) {
    auto sprite = Sprite::createWithSpriteFrameName(frameName);
    sprite->setAnchorPoint(engine::Point(0, 1));
    sprite->setPosition(getSquareSpritePositionFromCoord(pos % Rules::xsize(), pos / Rules::xsize()));
    if (!label.empty()) {
        engine::Size size = sprite->contentSize();
        // The size is chosen to stay readable at HALF_SCALE, the scale the layers start with.
        auto text = engine::Label::create(
            label, ScreenLayout::boardFont,
            ScreenLayout::readable(ScreenLayout::premiumLabelSize(size.width), HALF_SCALE));
        text->setColor(toColor(ScreenLayout::textColour));
        text->setAnchorPoint(engine::Point(0.5f, 0.5f));
        text->setPosition(engine::Point(size.width / 2, size.height / 2));
        sprite->addChild(text);
    }
    squaresLayer->addChild(sprite, 0);
    return sprite;
}

// Draws a tile the board already holds. Whether it is a blank is read from the board through
// isJoker, not from the letter, so the move must be on the board before this is called.
Sprite* Board::addSpriteOnTheBoardFromLetter(Pos pos, char letter, bool animate) {
    Sprite* sprite = addSpriteOnTheBoardFromFileName(pos, "tiles.png", "");
    addLetterLabel(letter, sprite, HALF_SCALE, isJoker(pos));
    if (!isJoker(pos)) addScoreLabel(letter, sprite, HALF_SCALE);
    // A tile covers its square: the square is no longer drawn once the tile is in
    // place (a board full of tiles then draws each square once, not twice).
    engine::RefPtr<Sprite> square = unsigned(pos) < squareSprites.size() ? squareSprites[pos] : nullptr;
    if (animate) {
        sprite->setScale(0);
        // The square stays visible until the tile has grown over it. The callback holds its own
        // reference to the square, so the sprite still exists when the 0.8 s are over.
        sprite->runAction(
            engine::Sequence::create({engine::ScaleTo::create(0.8f, 1), engine::CallFunc::create([square] {
                                          if (square) square->setVisible(false);
                                      })}));
    } else if (square) {
        square->setVisible(false);
    }
    // markSquares later finds the tile through this slot. The unsigned cast turns a negative
    // position into a huge one, so a single comparison rejects both ends.
    if (unsigned(pos) < tileSprites.size()) tileSprites[pos] = sprite;
    return sprite;
}

// Starts by removing all the tile's labels, points included, so addScoreLabel must come after it.
// The letter '*' leaves a bare face: a blank with no letter chosen yet.
void Board::addLetterLabel(char letter, Sprite* sprite, float drawnScale, bool blank) {
    sprite->removeAllChildren();
    if (letter == '*') return;
    engine::Size size = sprite->contentSize();
    std::string text(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    auto label =
        engine::Label::create(text, ScreenLayout::textFont,
                              ScreenLayout::readable(ScreenLayout::tileLetterSize(size.width), drawnScale));
    constexpr ScreenLayout::Rgb red = ScreenLayout::blankLetterColour;
    label->setColor(blank ? toColor(red) : toColor(ScreenLayout::inkColour));
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // Points raised to the readable minimum take more of the corner: the letter
    // makes way, up and to the left.
    const bool roomForPoints = ScreenLayout::readable(ScreenLayout::tilePointsSize(size.width), drawnScale) >
                               ScreenLayout::tilePointsSize(size.width);
    label->setPosition(roomForPoints ? engine::Point(size.width * ScreenLayout::tileLetterMadeWayX,
                                                     size.height * ScreenLayout::tileLetterMadeWayY)
                                     : engine::Point(size.width / 2, size.height / 2));
    sprite->addChild(label);
}

void Board::addScoreLabel(char letter, Sprite* sprite, float drawnScale) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    int points =
        static_cast<int>(Rules::score(static_cast<Square>(std::toupper(static_cast<unsigned char>(letter)))));
    if (points < 1) return;
    engine::Size size = sprite->contentSize();
    char text[16];
    std::snprintf(text, sizeof text, "%i", points);
    auto label =
        engine::Label::create(text, ScreenLayout::textFont,
                              ScreenLayout::readable(ScreenLayout::tilePointsSize(size.width), drawnScale));
    label->setColor(toColor(ScreenLayout::inkColour));
    // Anchored at its lower right corner, so a two-digit value grows to the left and stays on the
    // tile.
    label->setAnchorPoint(engine::Point(1, 0));
    label->setPosition(
        engine::Point(ScreenLayout::tilePointsX * size.width, ScreenLayout::tilePointsY * size.height));
    sprite->addChild(label);
}

// Rebuilds the labels from the tile's user data: the letter, then '*' if it is a blank. "E" gets
// letter and points, "E*" the letter in the blank's colour without points, and "*" a bare face.
// Empty or " " leaves the tile untouched.
void Board::relabelTile(Sprite* tile, float drawnScale) {
    const std::string& value = tile->userData();
    if (value.empty() || value == " ") return;
    const bool blank = value.size() > 1 && value[1] == '*';
    addLetterLabel(value[0], tile, drawnScale, blank);
    if (value[0] != '*' && !blank) addScoreLabel(value[0], tile, drawnScale);
}

// Lays a loose tile on the board for this turn. It is recorded neither in tileSprites nor in the
// board's letters, only in placedTiles. Pass false for a tile already listed there, or it would be
// listed twice.
void Board::addSpriteOnTheBoardFromSprite(Pos pos, Sprite* tile, bool addToPlacedTiles) {
    tile->setAnchorPoint(engine::Point(0, 1));
    tile->setPosition(getSquareSpritePositionFromCoord(pos % Rules::xsize(), pos / Rules::xsize()));
    constexpr ScreenLayout::Rgb tint = ScreenLayout::laidThisTurnTint;
    tile->setColor(toColor(tint));
    relabelTile(tile, HALF_SCALE);
    // Squares and settled tiles are at 0 in this layer, so 18 puts the loose tile over them.
    squaresLayer->addChild(tile, 18);
    if (addToPlacedTiles) placedTiles.push_back(tile);
}

void Board::removeSpritesFromPlayer() {
    for (auto& tile : placedTiles)
        tile->removeFromParent();
    placedTiles.clear();
}

void Board::showPut(const Put& put, bool animate) {
    addSpriteOnTheBoardFromLetter(put.pos(), static_cast<char>(put.tile()), animate);
}

// Replaces the previous marking, so an empty list simply clears it. Positions with no tile sprite
// are skipped and not remembered.
void Board::markSquares(const std::vector<Pos>& squares) {
    for (Pos p : marked)
        if (Sprite* tile = tileSpriteAt(p)) tile->setColor(toColor(ScreenLayout::textColour));
    marked.clear();
    constexpr ScreenLayout::Rgb tint = ScreenLayout::lastMoveTint;
    for (Pos p : squares) {
        Sprite* tile = tileSpriteAt(p);
        if (!tile) continue;
        tile->setColor(toColor(tint));
        marked.push_back(p);
    }
}

Sprite* Board::tileSpriteAt(Pos pos) const {
    return unsigned(pos) < tileSprites.size() ? tileSprites[pos] : nullptr;
}

// ---- coordinates -----------------------------------------------------------------

engine::Point Board::getSquareSpritePositionFromCoord(int x, int y) const {
    // Rows count down from the top while y grows upwards, hence the subtraction. The result is the
    // square's top-left corner, to suit sprites anchored at (0, 1): with 20-point squares on a
    // 300-point board, column 3 of row 2 is at (60, 260).
    float side = squareSize / scaleFactor;
    return engine::Point(static_cast<float>(x) * side,
                         boardSize / scaleFactor - static_cast<float>(y) * side);
}

// The inverse, as a column and row. With 40-pixel squares, a 600-pixel board and factor 2, the
// point (65, 250) gives 65 / 20 = 3.25, so column 3, and (600 - 500) / 40 = 2.5, so row 2.
// Truncation goes towards zero, so a point slightly left of or above the board still counts as
// column or row 0.
engine::Point Board::getSquareSpriteCoordFromPosition(engine::Point p) const {
    return engine::Point(std::trunc(p.x / (squareSize / scaleFactor)),
                         std::trunc((boardSize - p.y * scaleFactor) / squareSize));
}

Pos Board::getPosFromPosition(engine::Point p) const {
    engine::Point coord = getSquareSpriteCoordFromPosition(p);
    int column = static_cast<int>(coord.x);
    int row = static_cast<int>(coord.y);
    // A point beside the board counts as the nearest column of its own row, so a
    // tile dropped just past an edge never lands on the next or previous row.
    if (column >= Rules::xsize()) column = Rules::xsize() - 1;
    if (column < 0) column = 0;
    return column + row * Rules::xsize();
}

// Works for any anchor: a 20-point tile anchored at (0, 1) and placed at (60, 260) has its centre
// at (70, 250). The sprite's own scale is not taken into account.
engine::Point Board::getPositionCenterOfSprite(const engine::Node* sprite) {
    engine::Point anchor = sprite->anchorPoint();
    engine::Size size = sprite->contentSize();
    return sprite->position() +
           engine::Point(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y));
}

// Uses the centre because the anchored corner lies exactly on the line between squares, where the
// smallest rounding error would pick a neighbour.
Pos Board::getPosFromSquare(const engine::Node* sprite) const {
    return getPosFromPosition(getPositionCenterOfSprite(sprite));
}

// ---- queries ---------------------------------------------------------------------

bool Board::isboardEmptyAtPosition(Pos pos) const {
    if (unsigned(pos) >= unsigned(Rules::numFields())) return false;
    if (!empty(pos)) return false;
    // The dragged tile is left out, so the square it was lifted from counts as free and can take
    // it back.
    for (const auto& tile : placedTiles)
        if (tile != draggedTile && getPosFromSquare(tile) == pos) return false;
    return true;
}

// Gives the letter, followed by '*' for a blank, in the same form as a tile's user data. Settled
// tiles come first, then those laid this turn. Unlike the emptiness test, this one also sees the
// dragged tile. Off the board, or with nothing there, the result is empty.
std::string Board::getSquareValueAtPosition(Pos pos) const {
    if (unsigned(pos) >= unsigned(Rules::numFields())) return "";
    if (!empty(pos)) {
        std::string value(1, static_cast<char>(at(pos)));
        if (isJoker(pos)) value += '*';
        return value;
    }
    for (const auto& tile : placedTiles) {
        if (getPosFromSquare(tile) != pos) continue;
        return tile->userData() == " " ? std::string() : tile->userData();
    }
    return "";
}

// A premium counts only until a tile is settled on its square. Tiles laid this turn are not yet in
// the board's letters, so their squares still give the premium. The position is not checked here
// and must be on the board.
int Board::getLetterMultiplierAtPosition(Pos pos) const {
    return empty(pos) ? static_cast<int>(Rules::letterMultiplier(pos)) : 1;
}

int Board::getWordMultiplierAtPosition(Pos pos) const {
    return empty(pos) ? static_cast<int>(Rules::wordMultiplier(pos)) : 1;
}

void Board::setZOrder(engine::Node* node, int z) {
    // The order belongs to the parent's list of children, so a node not yet added has none to
    // change.
    LEXORA_ASSERT(node->parent());
    node->parent()->reorderChild(node, z);
}
