/*
 * Lays out a fixed grid of text cells over a window of the rows, and scrolls by rewriting the
 * cells' text, not by moving nodes. first_ is the index of the top row in view and shown_ the
 * number of rows in view; layout, scrolling and hit tests share them with rowsTop_ and
 * lineHeight_. A drag goes through scrollBy to showRows, while a tap hands a row index to the
 * callback.
 */
#include "play/HistoryView.h"

#include "common/PopupParts.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "play/MoveStory.h"

#include "engine/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace {

// A finger that moves less than this (window points) taps.
constexpr float TAP_SLOP = 10;

} // namespace

HistoryView::HistoryView(std::vector<HistoryRow> rows, std::vector<std::string> names,
                         std::function<void(int)> onPick)
    : rows_(std::move(rows)), names_(std::move(names)), onPick_(std::move(onPick)) {
    const engine::Size win = engine::SceneManager::shared().windowSize();
    const ViewPanel frame = addViewPanel(*this);
    panel_ = frame.layer;
    const float inset = frame.inset;
    const engine::Size panel = frame.size;

    auto title = makePopupText(Utils::localizedString("game.scene.history.title"),
                               ScreenLayout::readable(ScreenLayout::viewTitleText.of(win.width), 1));
    title->setAnchorPoint(engine::Point(0.5f, 1));
    title->setPosition(engine::Point(panel.width / 2, panel.height - inset / 2));
    panel_->addChild(title);

    lineSize_ = ScreenLayout::readable(ScreenLayout::viewLineText.of(win.width), 1);
    lineHeight_ = lineSize_ * ScreenLayout::viewLineHeight;
    rowsTop_ = title->boundingBox().minY() - lineHeight_ / 2;
    // Whole lines between the title and half an inset above the bottom, at least one: 290 points
    // at 28 a line give 10. The next line cuts this to the rows there are, so an empty history
    // makes no cells.
    shown_ = std::max(1, static_cast<int>((rowsTop_ - inset / 2) / lineHeight_));
    shown_ = std::min(shown_, rowCount());
    // The newest turns first, at the bottom, as the score details show them.
    first_ = std::max(0, rowCount() - shown_);
    // Row by row, four cells to a row: cell 9 is row 2, column 1. showRows counts on this order.
    for (int i = 0; i < shown_ * 4; ++i) {
        const int column = i % 4;
        auto cell = makePopupText("", lineSize_);
        // The points hang from their right edge so that their last digits line up.
        cell->setAnchorPoint(engine::Point(column == 3 ? 1.0f : 0.0f, 0.5f));
        const float x = column == 0   ? ScreenLayout::historyNameLeft
                        : column == 1 ? ScreenLayout::historyWordsLeft
                        : column == 2 ? ScreenLayout::historySquareLeft
                                      : ScreenLayout::historyPointsRight;
        cell->setPosition(engine::Point(x * panel.width, rowsTop_ - (float(i / 4) + 0.5f) * lineHeight_));
        panel_->addChild(cell);
        cells_.push_back(cell);
    }
    showRows();
}

// One text per column, left to right; a seat without a name gets an empty one.
std::vector<std::string> HistoryView::cellsOf(const HistoryRow& row) const {
    std::string name =
        row.seat < static_cast<int>(names_.size()) ? names_[static_cast<size_t>(row.seat)] : "";
    std::string what, square, points = Utils::intToString(row.points);
    switch (row.kind) {
    case HistoryRow::Kind::Placement:
        for (const std::string& word : row.words)
            what += (what.empty() ? "" : ", ") + word;
        square = row.coordinate;
        break;
    case HistoryRow::Kind::Pass:
        what = Utils::localizedString("game.scene.last.move.pass");
        break;
    case HistoryRow::Kind::Exchange:
        what = Utils::localizedString("game.scene.last.move.exchange") + " (" +
               Utils::intToString(row.tilesExchanged) + ")";
        break;
    case HistoryRow::Kind::TilesLeft:
        what = Utils::localizedString("game.scene.history.tiles.left");
        break;
    case HistoryRow::Kind::WentOut:
        what = Utils::localizedString("game.scene.history.went.out");
        points = "+" + points;
        break;
    }
    return {name, what, square, points};
}

void HistoryView::showRows() {
    const float width = panel_->contentSize().width;
    // Fractions of the panel's width, one per column. The points grow leftwards from their edge,
    // so the square's room stops short of it.
    const float room[4] = {ScreenLayout::historyWordsLeft - ScreenLayout::historyNameLeft,
                           ScreenLayout::historySquareLeft - ScreenLayout::historyWordsLeft,
                           ScreenLayout::historyPointsRight - ScreenLayout::historySquareLeft - 0.08f, 0.1f};
    for (int r = 0; r < shown_; ++r) {
        std::vector<std::string> texts = cellsOf(rows_[static_cast<size_t>(first_ + r)]);
        for (int c = 0; c < 4; ++c) {
            engine::Label* cell = cells_[static_cast<size_t>(r * 4 + c)].get();
            cell->setString(texts[static_cast<size_t>(c)]);
            shrinkToWidth(cell, room[c] * width * 0.95f);
        }
    }
}

std::string HistoryView::rowText(int i) const {
    std::vector<std::string> texts = cellsOf(rows_.at(static_cast<size_t>(i)));
    return texts[0] + "|" + texts[1] + "|" + texts[2] + "|" + texts[3];
}

// Also answers for a row out of view: one before first_ gives a point above rowsTop_.
engine::Point HistoryView::rowCentre(int i) const {
    const float y = rowsTop_ - (float(i - first_) + 0.5f) * lineHeight_;
    return panel_->convertToWorldSpace(engine::Point(panel_->contentSize().width / 2, y));
}

// A positive count goes towards the older rows. With 30 rows, 10 shown and first_ at 20,
// scrollBy(3) gives 17 and scrollBy(-5) changes nothing.
void HistoryView::scrollBy(int rows) {
    const int first = std::clamp(first_ - rows, 0, std::max(0, rowCount() - shown_));
    if (first == first_) return;
    first_ = first;
    showRows();
}

void HistoryView::touchBegan(engine::Point p) {
    touchStart_ = p;
    dragCarry_ = 0;
    dragged_ = false;
}

void HistoryView::touchMoved(engine::Point p) {
    // Stays set until the next touch begins, so a finger that comes back to its start still picks
    // no row.
    if (std::fabs(p.y - touchStart_.y) > TAP_SLOP) dragged_ = true;
    if (!dragged_) return;
    // The rows follow the finger: moving it down brings the older rows above into view.
    dragCarry_ = p.y - touchStart_.y;
    // Whole lines only; the rest waits for the next move. At 28 a line, a finger 65 down gives -2:
    // two older rows appear, touchStart_ drops by 56 and 9 points remain. The start also shifts at
    // the end of the list, so turning back responds at once.
    int rows = static_cast<int>(dragCarry_ / lineHeight_);
    if (rows != 0) {
        scrollBy(-rows);
        touchStart_.y += float(rows) * lineHeight_;
    }
}

void HistoryView::touchEnded(engine::Point p) {
    if (dragged_) return;
    engine::Point inPanel = panel_->convertToNodeSpace(p);
    // Floor, not a plain cast: 5 points above the first row must give -1, which is rejected, where
    // a cast would give row 0.
    const int r = static_cast<int>(std::floor((rowsTop_ - inPanel.y) / lineHeight_));
    if (inPanel.x < 0 || inPanel.x > panel_->contentSize().width || r < 0 || r >= shown_) return;
    if (onPick_) onPick_(first_ + r);
}
