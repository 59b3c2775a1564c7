// The board's zoom, panning and touches. Both layers always share scale and
// position, so a layer point names the same square on either of them.
#include "play/Board.h"

#include "Rules.h"
#include "play/GameState.h"

#include "engine/Action.h"
#include "engine/Touch.h"

#include <algorithm>

void Board::zoomBoard(bool zoomIn, engine::Point layerPoint) {
    if (zoomIn) {
        // Zooming in while zoomed keeps the view where the person put it.
        if (zoomed) return;
        for (engine::Node* layer : {squaresLayer.get(), topLayer.get()})
            layer->setScale(1);
        zoomed = true;
        centerBoardToLocation(layerPoint);
        return;
    }
    zoomed = false;
    placeLayers(getBoardInitialPosition(), 0.5f);
}

void Board::centerBoardToLocation(engine::Point q) {
    if (!zoomed) return;
    // Layer point q goes to the middle of the half-scale board area.
    float middle = boardSize / (4 * scaleFactor);
    engine::Point offset(middle - q.x, middle - q.y);
    engine::Point at = getProtectedBoardLocation(offset, true, true);
    for (engine::Node* layer : {squaresLayer.get(), topLayer.get()})
        layer->setPosition(at);
}

engine::Point Board::getProtectedBoardLocation(engine::Point p, bool isRelative, bool addInitial) const {
    engine::Point initial = getBoardInitialPosition();
    if (!isRelative) p = p - initial;
    // At scale 1 the layer is twice the border area: any offset in this range keeps the area covered.
    float low = -boardSize / (2 * scaleFactor);
    p.x = std::clamp(p.x, low, 0.0f);
    p.y = std::clamp(p.y, low, 0.0f);
    if (addInitial) p = p + initial;
    return p;
}

engine::Point Board::layerPointOf(const engine::Touch& touch) const {
    return squaresLayer->convertTouchToNodeSpace(touch);
}

engine::Point Board::parentPointOf(engine::Point world) const {
    engine::Node* parent = squaresLayer->parent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

bool Board::touchBegan(engine::Touch* touch, engine::Event*, bool doubleTap, int state) {
    engine::Point inParent = parentPointOf(touch->location());
    engine::Point inLayer = layerPointOf(*touch);
    draggedTile = nullptr;
    if (state != GAME_STATE_NORMAL || !border->boundingBox().containsPoint(inParent)) return false;
    if (doubleTap) {
        zoomBoard(!zoomed, inLayer);
        return false;
    }
    for (auto& tile : placedTiles) {
        if (!tile->boundingBox().containsPoint(inLayer)) continue;
        draggedTile = tile;
        draggedTileStart = tile->position();
        // Lifted above everything on the board while it moves.
        engine::RefPtr<engine::Sprite> keep = tile;
        tile->removeFromParent(false);
        topLayer->addChild(tile, tile->zOrder());
        break;
    }
    return true;
}

void Board::touchMoved(engine::Touch* touch, engine::Event*, int state) {
    if (state != GAME_STATE_NORMAL) return;
    if (draggedTile) {
        engine::Point now = squaresLayer->convertToNodeSpace(touch->location());
        engine::Point before = squaresLayer->convertToNodeSpace(touch->previousLocation());
        draggedTile->setPosition(draggedTile->position() + (now - before));
        return;
    }
    engine::Point now = parentPointOf(touch->location());
    if (!zoomed || !border->boundingBox().containsPoint(now)) return;
    engine::Point step = now - parentPointOf(touch->previousLocation());
    engine::Point at = getProtectedBoardLocation(squaresLayer->position() + step, false, true);
    for (engine::Node* layer : {squaresLayer.get(), topLayer.get()})
        layer->setPosition(at);
}

void Board::touchEnded(engine::Touch* touch, engine::Event*, int state) {
    if (state != GAME_STATE_NORMAL || !draggedTile) return;
    if (!border->boundingBox().containsPoint(parentPointOf(touch->location()))) return;
    engine::RefPtr<engine::Sprite> tile = draggedTile;
    Pos pos = getPosFromSquare(tile);
    engine::Point to = isboardEmptyAtPosition(pos)
                           ? getSquareSpritePositionFromCoord(pos % Rules::xsize(), pos / Rules::xsize())
                           : draggedTileStart;
    tile->runAction(engine::MoveTo::create(0.15f, to));
    tile->removeFromParent(false);
    squaresLayer->addChild(tile, tile->zOrder());
    draggedTile = nullptr;
}
