// A person's rack bar: one tile sprite per slot, the drags from the rack to the
// board, between slots and back, the shuffle, and the choice of tiles for an
// exchange. The sprites only move; the letters of the rack change when the turn
// cycle plays a move or an exchange.
#include "common/ScreenLayout.h"
#include "play/HumanPlayer.h"

#include "BagModel.h"
#include "Rules.h"
#include "SavingParam.h"
#include "common/Resource.h"
#include "play/Board.h"
#include "play/GameState.h"

#include "engine/Action.h"
#include "engine/Assert.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <cctype>

using engine::RefPtr;
using engine::Sprite;

namespace {

// Tiles in their slots lie at 10; the one under the finger rises to 11.
constexpr int TILE_DEPTH = 10;
constexpr int LIFTED_DEPTH = 11;
// Also serves as state: onExchangeModeSquareTouched takes a tile for chosen when its opacity is
// 255.
constexpr uint8_t UNCHOSEN_OPACITY = 127;

// The first character of the user data: ' ' for an empty slot, '*' for a blank without a letter. A
// blank given the letter e holds "e*" and so counts as 'e' here.
char valueOf(const engine::Node* tile) {
    return tile->userData().empty() ? ' ' : tile->userData()[0];
}

} // namespace

// The order matters: the layer's size and rackTileSize must be set before the first tile is made,
// because slot positions and rackScale() are worked out from them.
void HumanPlayer::buildRack() {
    engine::SceneManager& m = engine::SceneManager::shared();
    scaleFactor = m.contentScaleFactor();
    tagResource resource = chooseResource();
    squareSize = resource.squareSize;
    // The margin is in pixels of the art, like the square size; the layer is in points.
    rackTileMargin = resource.rackTileMargin / scaleFactor;

    float band = ScreenLayout::freeThird(m.windowSize().height, board->getBorder()->contentSize().height);
    rackLayer = engine::Node::create();
    rackLayer->setAnchorPoint({0.5f, 0.5f});
    rackBackground = Sprite::createWithSpriteFrameName("rack.png");
    rackBackground->setAnchorPoint({0, 0});
    rackBackground->setPosition({0, 0});
    rackLayer->addChild(rackBackground, -1);
    engine::Size size = rackBackground->contentSize();
    rackLayer->setContentSize(size);
    rackLayer->setPosition({size.width / 2, ScreenLayout::rackCentreY(band)});
    rackTileSize = size.height - rackTileMargin;

    // From here on each slot holds a sprite, an empty one included, so isSquareBlank can read a
    // slot without a null check.
    for (int i = 0; i < Rules::maxRackTiles(); ++i) {
        rackTiles.push_back(createSpriteFromLetterAndPositionLetters(' ', i));
        rackLayer->addChild(rackTiles.back(), TILE_DEPTH);
    }
}

float HumanPlayer::rackScale() const {
    // Both sizes in points: a square of 80 pixels at a scale factor of 2 is 40 points, so a rack
    // tile of 60 points is drawn at 1.5.
    return rackTileSize / (squareSize / scaleFactor);
}

RefPtr<Sprite> HumanPlayer::createSpriteFromLetterAndPositionLetters(char letter, int slot) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    RefPtr<Sprite> tile =
        c == ' ' ? Sprite::create("blank.png") : Sprite::createWithSpriteFrameName("tiles.png");
    // Kept in lower case, the form displayTilesFromLetters compares with.
    tile->setUserData(std::string(1, c));
    tile->setAnchorPoint({0.5f, 0});
    tile->setScale(rackScale());
    tile->setPosition(getSquareLocationFromPosition(slot));
    if (c != ' ') {
        Board::addLetterLabel(c, tile, rackScale());
        Board::addScoreLabel(c, tile, rackScale());
    }
    return tile;
}

bool HumanPlayer::isSquareBlank(const engine::Node* sprite) {
    return valueOf(sprite) == ' ';
}

Square HumanPlayer::drawPlayerTile(BagModel* bag) {
    Square c = Player::drawPlayerTile(bag);
    displayTilesFromLetters();
    return c;
}

// Makes slot i show letters[i] and empties the slots past the last letter. A slot that already
// shows its letter keeps its sprite; the others get a new one. An order made by dragging or
// shuffling is given up here: letters "AB" shown as b, a become a, b again.
void HumanPlayer::displayTilesFromLetters() {
    for (int i = 0; i < Rules::maxRackTiles(); ++i) {
        char wanted =
            i < numLetters() ? static_cast<char>(std::tolower(static_cast<unsigned char>(letters[i]))) : ' ';
        if (rackTiles[i] && valueOf(rackTiles[i]) == wanted) continue;
        RefPtr<Sprite> tile = createSpriteFromLetterAndPositionLetters(wanted, i);
        if (rackTiles[i]) rackTiles[i]->removeFromParent();
        rackTiles[i] = tile;
        rackLayer->addChild(tile, TILE_DEPTH);
    }
}

// ---- slots ----------------------------------------------------------------------

engine::Point HumanPlayer::getSquareLocationFromPosition(int slot) const {
    float w = rackLayer->contentSize().width;
    // The middle of the slot, since tiles are anchored at their bottom centre. With seven slots
    // over 700 points, slot 0 is at 50 and slot 6 at 650.
    return {(2 * slot + 1) * w / (2 * Rules::maxRackTiles()), rackTileMargin};
}

int HumanPlayer::getSquarePositionFromLocation(engine::Point p) const {
    engine::Size size = rackLayer->contentSize();
    if (p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height) return -1;
    int n = Rules::maxRackTiles();
    // A point exactly on the right edge would give one slot too many: 700 / 100 is 7, brought back
    // to 6.
    return std::min(static_cast<int>(p.x / (size.width / n)), n - 1);
}

int HumanPlayer::getFirstEmptyRackPosition() const {
    for (int i = 0; i < Rules::maxRackTiles(); ++i)
        if (isSquareBlank(rackTiles[i])) return i;
    return -1;
}

// Moves the sprite only; the caller must keep rackTiles in step.
void HumanPlayer::moveSquareToRackPosition(Sprite* tile, int slot, bool animate) {
    engine::Point to = getSquareLocationFromPosition(slot);
    if (animate)
        tile->runAction(engine::MoveTo::create(SLIDE_SECONDS, to));
    else
        tile->setPosition(to);
}

// The slots change owner at once, even while the sprites still slide. Either one may be empty,
// which makes this a plain move.
void HumanPlayer::switchSquaresPosition(int a, int b, bool animate) {
    moveSquareToRackPosition(rackTiles[a], b, animate);
    moveSquareToRackPosition(rackTiles[b], a, animate);
    std::swap(rackTiles[a], rackTiles[b]);
}

void HumanPlayer::shuffleRackLetters() {
    const int n = Rules::maxRackTiles();
    std::vector<int> target(n, -1);
    // Empty slots go to the right end, the tiles fill the left in a random order.
    int right = n - 1;
    // target[i] is the slot that sprite i goes to, -1 while undecided. With seven slots and empty
    // ones at 1 and 4, these get 6 and 5, which leaves 0 to 4 for the five tiles.
    for (int i = 0; i < n; ++i)
        if (isSquareBlank(rackTiles[i])) target[i] = right--;
    // Draws again until the slot is free. As many slots as tiles remain, so there is one left for
    // the last tile too.
    for (int i = 0; i < n; ++i) {
        if (target[i] >= 0) continue;
        int t;
        do
            t = BagModel::myrand(n);
        while (std::find(target.begin(), target.end(), t) != target.end());
        target[i] = t;
    }
    // Filled apart from rackTiles: writing in place would overwrite sprites that have not moved
    // yet.
    std::vector<RefPtr<Sprite>> shuffled(n);
    for (int i = 0; i < n; ++i) {
        moveSquareToRackPosition(rackTiles[i], target[i], true);
        shuffled[target[i]] = rackTiles[i];
    }
    rackTiles = shuffled;
}

void HumanPlayer::setZOrder(engine::Node* node, int z) {
    LEXORA_ASSERT(node->parent());
    node->parent()->reorderChild(node, z);
}

// ---- back from the board ------------------------------------------------------------

void HumanPlayer::getBackJokerManager(Sprite* tile) {
    // Turns "e*" back into "*", so the blank can be given another letter; "e" and "*" stay as they
    // are.
    const std::string& v = tile->userData();
    if (v.size() < 2 || v[1] != '*') return;
    tile->setUserData("*");
    Board::addLetterLabel('*', tile, Board::HALF_SCALE);
}

void HumanPlayer::getBackSquareFromBoard(Sprite* tile) {
    // Keeps the tile alive while the board's list and its parent let go of it, and serves as the
    // value to erase.
    RefPtr<Sprite> keep(tile);
    int slot = getFirstEmptyRackPosition();
    // Holds because dropOnBoard leaves an empty sprite in the slot of each tile it lays.
    LEXORA_ASSERT(slot >= 0);
    rackTiles[slot]->removeFromParent();
    rackTiles[slot] = tile;
    tile->removeFromParent(false);
    auto& placed = board->getPlacedTiles();
    placed.erase(std::remove(placed.begin(), placed.end(), keep), placed.end());
    // A movement begun on the board would otherwise go on and pull the tile from its slot.
    tile->stopAllActions();
    rackLayer->addChild(tile, TILE_DEPTH);
    tile->setAnchorPoint({0.5f, 0});
    tile->setScale(rackScale());
    tile->setPosition(getSquareLocationFromPosition(slot));
    // Back on the rack the tile is no longer one laid this turn.
    tile->setColor({255, 255, 255});
    Board::relabelTile(tile, rackScale());
}

void HumanPlayer::getAllSquaresBackFromBoard() {
    auto& placed = board->getPlacedTiles();
    // Ends because getBackSquareFromBoard takes the tile out of this same list. The front is
    // copied, as a reference to it would not outlast the erase.
    while (!placed.empty()) {
        RefPtr<Sprite> tile = placed.front();
        getBackJokerManager(tile);
        getBackSquareFromBoard(tile);
    }
}

void HumanPlayer::setJokerLetter(char letter) {
    if (!jokerTile) return;
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    // Letter first, star second: the letter is what gets played, and the star is how getPlacedPuts
    // still knows the tile for a blank.
    jokerTile->setUserData(std::string{c, '*'});
    Board::addLetterLabel(c, jokerTile, Board::HALF_SCALE, true);
}

// Lays the tile of a slot on a square; the slot must hold a tile and the square must be empty. An
// empty sprite takes its place, which is the room getBackSquareFromBoard needs later. layerPoint
// serves only as the point to zoom at.
void HumanPlayer::dropOnBoard(int slot, Pos pos, engine::Point layerPoint) {
    RefPtr<Sprite> tile = rackTiles[slot];
    LEXORA_ASSERT(!isSquareBlank(tile) && board->isboardEmptyAtPosition(pos));
    RefPtr<Sprite> blank = createSpriteFromLetterAndPositionLetters(' ', slot);
    tile->stopAllActions();
    tile->setScale(1);
    tile->removeFromParent(false);
    board->addSpriteOnTheBoardFromSprite(pos, tile, true);
    if (SavingParam::isAutozoomBoardActivated()) board->zoomBoard(true, layerPoint);
    rackLayer->addChild(blank, TILE_DEPTH);
    rackTiles[slot] = blank;
    // Must follow the board's taking the tile, because setZOrder asserts a parent.
    setZOrder(tile, TILE_DEPTH);
    if (valueOf(tile) == '*') {
        // Set before the popup opens, since setJokerLetter writes to this tile and does nothing
        // without one.
        jokerTile = tile;
        if (displayChooseJokerValuePopup) displayChooseJokerValuePopup();
    }
}

// ---- touches ---------------------------------------------------------------------------

bool HumanPlayer::touchBegan(engine::Touch* touch, engine::Event*, bool, int state) {
    engine::Point p = rackLayer->convertTouchToNodeSpace(*touch);
    // The touch is claimed wherever it falls; the choice itself is made in touchEnded.
    if (state == GAME_STATE_EXCHANGE) return true;
    if (state != GAME_STATE_NORMAL) return false;
    // Forgets an earlier touch, so that touchEnded can tell a rack tile from one dragged on the
    // board.
    touchedTile = nullptr;
    for (int i = 0; i < Rules::maxRackTiles(); ++i) {
        Sprite* tile = rackTiles[i];
        if (!tile || isSquareBlank(tile) || !tile->boundingBox().containsPoint(p)) continue;
        touchedIndex = i;
        touchedTile = tile;
        // A slide still under way would fight the finger.
        tile->stopAllActions();
        setZOrder(tile, LIFTED_DEPTH);
        return true;
    }
    return false;
}

bool HumanPlayer::touchMoved(engine::Touch* touch, engine::Event*, int state) {
    if (state != GAME_STATE_NORMAL || !touchedTile) return false;
    engine::Point now = rackLayer->convertToNodeSpace(touch->location());
    engine::Point before = rackLayer->convertToNodeSpace(touch->previousLocation());
    // Moved by the finger's step, not set to its position, so the tile keeps its offset from the
    // finger instead of jumping under it.
    touchedTile->setPosition(touchedTile->position() + (now - before));
    return true;
}

void HumanPlayer::touchEnded(engine::Touch* touch, engine::Event*, int state) {
    if (state == GAME_STATE_EXCHANGE) {
        engine::Point p = rackLayer->convertTouchToNodeSpace(*touch);
        for (int i = 0; i < Rules::maxRackTiles(); ++i) {
            Sprite* tile = rackTiles[i];
            if (tile && !isSquareBlank(tile) && tile->boundingBox().containsPoint(p))
                onExchangeModeSquareTouched(i);
        }
        return;
    }
    if (state != GAME_STATE_NORMAL) return;
    // The border's box is in its parent's coordinates, so the touch is converted to the same ones.
    engine::Node* screen = board->getBorder()->parent();
    engine::Point onScreen = screen ? screen->convertTouchToNodeSpace(*touch) : touch->location();
    bool onBoard = board->getBorder()->boundingBox().containsPoint(onScreen);

    if (RefPtr<Sprite> tile = touchedTile) {
        touchedTile = nullptr;
        // The square under the tile's centre (not under the finger), as the person sees it.
        engine::Point centre = rackLayer->convertToWorldSpace(Board::getPositionCenterOfSprite(tile));
        engine::Point e = board->getSquaresLayer()->convertToNodeSpace(centre);
        Pos pos = board->getPosFromPosition(e);
        // Two tests: the finger must be inside the border, and the square under the tile's centre
        // must be empty. Otherwise the tile stays in the rack.
        if (onBoard && board->isboardEmptyAtPosition(pos)) {
            dropOnBoard(touchedIndex, pos, e);
            return;
        }
        // Here the finger decides, not the tile's centre. Outside the rack or over its own slot
        // the tile slides home; over another slot the two change places.
        int slot = getSquarePositionFromLocation(rackLayer->convertTouchToNodeSpace(*touch));
        if (slot < 0 || slot == touchedIndex)
            moveSquareToRackPosition(tile, touchedIndex, true);
        else
            switchSquaresPosition(touchedIndex, slot, true);
        setZOrder(tile, TILE_DEPTH);
        return;
    }

    // No rack tile was held, so this touch may be ending the drag of a tile already laid on the
    // board.
    RefPtr<Sprite> dragged = board->getDraggedTile();
    if (!dragged) return;
    dragged->removeFromParent(false);
    board->getSquaresLayer()->addChild(dragged, dragged->zOrder());
    // Inside the border the board settles the tile on its square or sends it back.
    if (onBoard) return;
    // Read before the tile goes back, because getBackSquareFromBoard fills this very slot;
    // afterwards it is where the tile lies.
    int empty = getFirstEmptyRackPosition();
    getBackJokerManager(dragged);
    getBackSquareFromBoard(dragged);
    engine::Point inRack = rackLayer->convertTouchToNodeSpace(*touch);
    int under = getSquarePositionFromLocation(inRack);
    // With slot 2 the first empty one and the finger over slot 5, the tile goes on to 5 and
    // whatever 5 held comes to 2.
    if (rackLayer->boundingBox().containsPoint(rackLayer->parent()->convertTouchToNodeSpace(*touch)) &&
        under >= 0 && under != empty)
        switchSquaresPosition(empty, under, false);
    else
        moveSquareToRackPosition(dragged, empty, false);
    board->setDraggedTile(nullptr);
}

// ---- exchange ----------------------------------------------------------------------------

void HumanPlayer::initExchangeState() {
    for (auto& tile : rackTiles)
        if (!isSquareBlank(tile)) tile->setOpacity(UNCHOSEN_OPACITY);
    exchangeSelection.clear();
}

void HumanPlayer::onExchangeModeSquareTouched(int slot) {
    Sprite* tile = rackTiles[slot];
    if (tile->opacity() != 255) {
        tile->setOpacity(255);
        exchangeSelection.push_back(slot);
    } else {
        tile->setOpacity(UNCHOSEN_OPACITY);
        std::erase(exchangeSelection, slot);
    }
}

// Only ends the choosing. The selection is cleared, so exchangeSelectedSquares must be read first.
void HumanPlayer::finishExchangeState() {
    for (auto& tile : rackTiles)
        if (!isSquareBlank(tile)) tile->setOpacity(255);
    exchangeSelection.clear();
}

// The chosen letters in the order they were touched, in upper case and with EXCHANGE_POS in place
// of a square. Neither the rack nor the selection changes.
Move HumanPlayer::exchangeSelectedSquares() const {
    Move tiles;
    for (int slot : exchangeSelection)
        tiles.push_back(Put(EXCHANGE_POS, static_cast<Square>(std::toupper(
                                              static_cast<unsigned char>(valueOf(rackTiles[slot]))))));
    return tiles;
}
