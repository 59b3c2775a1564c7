// The game's board: the grid of the model and its view. The view is two layers
// of the same geometry over the "border.png" background: `squaresLayer` holds the
// square sprites, the tiles of applied moves and the tiles the person dropped
// this turn; `topLayer` holds a dropped tile while it is dragged. On a phone the
// layers are drawn at half scale inside the border; a double tap shows them at
// full scale around the tapped point, and a zoomed board can be panned.
//
// Layer coordinates are points with row 0 at the top: square (x, y) has its
// top-left corner at (x * S / k, B / k - y * S / k), S being the resource set's
// square side in pixels, B the board side in pixels and k the content scale factor.
#pragma once

#include "BoardModel.h"
#include "GameTypes.h"

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Touch;
class Event;
} // namespace engine

class Board : public engine::Ref, public BoardModel {
  public:
    // The rules and the layout must be loaded, and the sprite sheets too.
    Board();
    ~Board() override;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Touches, forwarded by the game screen with its state. A touch that begins
    // inside the border in GAME_STATE_NORMAL is claimed (true) unless it is a
    // double tap, which toggles the zoom instead.
    virtual void touchMoved(engine::Touch* touch, engine::Event* event, int state);
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event, bool doubleTap, int state);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event, int state);

    // The three nodes the game screen shows: border at -3, tiles at -2 (under the
    // header and footer, at -1), drag layer at 10.
    engine::Sprite* getBorder() const { return border.get(); }
    engine::Node* getSquaresLayer() const { return squaresLayer.get(); }
    engine::Node* getTopLayer() const { return topLayer.get(); }

    void initBorder();
    engine::Point getBoardInitialPosition() const;
    // Draws every square once, at the start of a game.
    void displayBoard();

    engine::Sprite* addSpriteOnTheBoardFromFileName(Pos pos, const char* frameName, const std::string& label);
    // A model tile; `animate` makes it grow into place (a computer's move).
    engine::Sprite* addSpriteOnTheBoardFromLetter(Pos pos, char letter, bool animate);
    // The letter in the middle of a tile (none for an unchosen joker '*'; red for
    // a blank's letter) and its points at the bottom right (none below 1). Also
    // used by the rack and the joker popup, so they take any tile sprite;
    // `drawnScale` is the scale the tile is seen at, so that no text is drawn
    // smaller than the readable minimum.
    static void addLetterLabel(char letter, engine::Sprite* sprite, float drawnScale = 1, bool blank = false);
    static void addScoreLabel(char letter, engine::Sprite* sprite, float drawnScale = 1);
    // Both labels again from the tile's value ("e", "e*", "*"), for a tile moving
    // between the rack and the board.
    static void relabelTile(engine::Sprite* tile, float drawnScale);
    // A tile the person dropped on the board (from the rack): tinted as laid this turn.
    void addSpriteOnTheBoardFromSprite(Pos pos, engine::Sprite* tile, bool addToPlacedTiles);
    void removeSpritesFromPlayer() override;

    // The tiles of one move marked on the board (the last move, or a move picked
    // in the history); marking others unmarks these. Squares without a tile are
    // skipped.
    void markSquares(const std::vector<Pos>& squares);
    void clearMarks() { markSquares({}); }
    const std::vector<Pos>& markedSquares() const { return marked; }

    // The board is seen at half scale until it is zoomed.
    static constexpr float HALF_SCALE = 0.5f;

    // The tiles the person put on the board this turn, in the order they came;
    // each carries its value as user data ("e", "*", "e*").
    std::vector<engine::RefPtr<engine::Sprite>>& getPlacedTiles() { return placedTiles; }
    engine::Sprite* getDraggedTile() const { return draggedTile.get(); }
    void setDraggedTile(engine::Sprite* tile) { draggedTile = tile; }
    // The sprite of the model tile at pos, or none.
    engine::Sprite* tileSpriteAt(Pos pos) const;

    // Coordinates.
    engine::Point getSquareSpritePositionFromCoord(int x, int y) const;
    engine::Point getSquareSpriteCoordFromPosition(engine::Point p) const;
    Pos getPosFromPosition(engine::Point p) const;
    static engine::Point getPositionCenterOfSprite(const engine::Node* sprite);
    Pos getPosFromSquare(const engine::Node* sprite) const;

    // Queries over the model and the tiles placed this turn.
    bool isboardEmptyAtPosition(Pos pos) const;
    // The letter at pos, followed by '*' for a joker; empty when the square is free.
    std::string getSquareValueAtPosition(Pos pos) const;
    int getLetterMultiplierAtPosition(Pos pos) const;
    int getWordMultiplierAtPosition(Pos pos) const;

    static void setZOrder(engine::Node* node, int z);

    // Zoom: scale 1 around a layer point, or back to half scale at the initial place.
    void zoomBoard(bool zoomIn, engine::Point layerPoint);
    void zoomOutBoard() { zoomBoard(false, engine::Point(0, 0)); }
    void centerBoardToLocation(engine::Point layerPoint);
    // The layers' position clamped so that the enlarged board covers the border.
    engine::Point getProtectedBoardLocation(engine::Point p, bool isRelative, bool addInitial) const;
    bool isZoomed() const { return zoomed; }

    float getSquareSize() const { return squareSize; }
    float getBoardSize() const { return boardSize; }
    float getScaleFactor() const { return scaleFactor; }

  protected:
    void showPut(const Put& put, bool animate) override;

  private:
    engine::Point layerPointOf(const engine::Touch& touch) const;
    engine::Point parentPointOf(engine::Point world) const;
    void placeLayers(engine::Point position, float scale);

    engine::RefPtr<engine::Sprite> border;
    engine::RefPtr<engine::Node> squaresLayer;
    engine::RefPtr<engine::Node> topLayer;
    std::vector<engine::RefPtr<engine::Sprite>> placedTiles;
    engine::RefPtr<engine::Sprite> draggedTile;
    engine::Point draggedTileStart;
    float scaleFactor;
    engine::Size winSize;
    float squareSize;
    float boardSize;
    float boardMargin;
    bool zoomed = false;
    // Sprites of the model tiles by position (owned by squaresLayer).
    std::vector<engine::Sprite*> tileSprites;
    // The square sprites by position (owned by squaresLayer), hidden under a tile.
    std::vector<engine::Sprite*> squareSprites;
    std::vector<Pos> marked;
};
