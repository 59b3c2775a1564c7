/*
 * Draws a panel with a grid of the unseen tile kinds, each with its count, and the number of tiles
 * in the bag below. The constructor does all the work: it measures the two texts first, sizes the
 * panel from them and the row count, then fills the cells from the top down. The same pass over
 * the map builds listing_, a text form of the grid.
 */
#include "play/UnseenView.h"

#include "common/PopupParts.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "play/Board.h"

#include "engine/SceneManager.h"
#include "engine/Sprite.h"

#include <algorithm>

UnseenView::UnseenView(const std::map<Square, int>& unseen, int inBag) {
    const engine::Size win = engine::SceneManager::shared().windowSize();
    const float inset = win.width * ScreenLayout::viewPanelInset;
    const float lineSize = ScreenLayout::readable(ScreenLayout::viewLineText.of(win.width), 1);
    const float panelWidth = win.width - 2 * inset;
    // One cell per kind: a small tile and its count beside it.
    const int perRow = ScreenLayout::unseenPerRow;
    const float cell = panelWidth / float(perRow), tileSide = cell * 0.5f;
    const int kinds = static_cast<int>(unseen.size());
    // Rounds up so that a part-filled last row counts: with 5 cells per row, 11 kinds give (11 +
    // 4) / 5 = 3 rows. An empty map still gets one row.
    const int rows = std::max(1, (kinds + perRow - 1) / perRow);

    auto title = makePopupText(Utils::localizedString("game.scene.unseen.title"),
                               ScreenLayout::readable(ScreenLayout::viewTitleText.of(win.width), 1));
    bagLine_ = makePopupText(
        fillFormat(Utils::localizedString("game.scene.unseen.bag.format"), Utils::intToString(inBag)),
        lineSize);
    const float titleHeight = title->contentSize().height, lineHeight = bagLine_->contentSize().height;
    const float panelHeight = std::min(
        win.height - 2 * inset, inset + titleHeight + float(rows) * cell * 0.8f + lineHeight * 2 + inset);
    constexpr ScreenLayout::Rgb c = ScreenLayout::viewPanelColour;
    panel_ = engine::ColorLayer::create(engine::Color4B{c.r, c.g, c.b, ScreenLayout::viewPanelOpacity},
                                        panelWidth, panelHeight);
    panel_->setPosition(engine::Point(inset, (win.height - panelHeight) / 2));
    addChild(panel_);

    title->setAnchorPoint(engine::Point(0.5f, 1));
    title->setPosition(engine::Point(panelWidth / 2, panelHeight - inset / 2));
    panel_->addChild(title);

    const float top = title->boundingBox().minY() - inset / 2;
    int i = 0;
    for (auto [tile, count] : unseen) {
        const int row = i / perRow, column = i % perRow;
        ++i;
        auto face = engine::Sprite::createWithSpriteFrameName("tiles.png");
        // Makes the picture tileSide wide on screen; both label helpers below take the same
        // factor.
        const float k = tileSide / face->contentSize().width;
        face->setScale(k);
        face->setAnchorPoint(engine::Point(0, 0.5f));
        // Rows are 0.8 of a cell high, so the middle of row 0 lies 0.4 cell under top and that of
        // row 1 lies 1.2 cells under it.
        const float y = top - (float(row) + 0.5f) * cell * 0.8f;
        face->setPosition(engine::Point(float(column) * cell + cell * 0.08f, y));
        // The '*' tile gets no letter or score, but its count is shown and listed like the others.
        if (tile != '*') {
            Board::addLetterLabel(static_cast<char>(tile), face, k);
            Board::addScoreLabel(static_cast<char>(tile), face, k);
        }
        panel_->addChild(face);
        auto number = makePopupText(Utils::intToString(count), lineSize);
        number->setAnchorPoint(engine::Point(0, 0.5f));
        number->setPosition(engine::Point(float(column) * cell + cell * 0.08f + tileSide * 1.15f, y));
        panel_->addChild(number);
        // The bar goes between entries only: A with 3 and B with 1 give "A 3|B 1".
        if (!listing_.empty()) listing_ += "|";
        listing_ += std::string(1, static_cast<char>(tile)) + " " + Utils::intToString(count);
    }
    bagLine_->setAnchorPoint(engine::Point(0.5f, 0));
    bagLine_->setPosition(engine::Point(panelWidth / 2, inset / 2));
    panel_->addChild(bagLine_);
}
