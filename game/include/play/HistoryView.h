// The game's history: one row per turn, the seat's name, the word or words
// formed, the main word's square and the points; a pass and an exchange named
// as such, the end adjustments last. Drawn on a dark panel over the dimmed
// screen; when there are more rows than fit, a finger drags them up and down
// (the newest are shown first, at the bottom); a tap on a row picks it.
#pragma once

#include "MoveHistory.h"

#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <functional>
#include <string>
#include <vector>

class HistoryView : public engine::Node {
  public:
    // `names`: the seats' names in play order; `onPick` gets the index of the row tapped.
    HistoryView(std::vector<HistoryRow> rows, std::vector<std::string> names,
                std::function<void(int)> onPick);
    static engine::RefPtr<HistoryView> create(std::vector<HistoryRow> rows, std::vector<std::string> names,
                                              std::function<void(int)> onPick) {
        return engine::make<HistoryView>(std::move(rows), std::move(names), std::move(onPick));
    }

    // The screen's touches while the view is open, in window points.
    void touchBegan(engine::Point p);
    void touchMoved(engine::Point p);
    void touchEnded(engine::Point p);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int firstShown() const { return first_; }
    int rowsShown() const { return shown_; }
    // Row i's four texts joined by '|' ("Ann|CAT|8H|10"), as shown.
    std::string rowText(int i) const;
    // The middle of row i in window points; it must be among those shown.
    engine::Point rowCentre(int i) const;
    // Shows rows that many rows older (negative: newer), within the ends.
    void scrollBy(int rows);

  private:
    void showRows();
    std::vector<std::string> cellsOf(const HistoryRow& row) const;

    std::vector<HistoryRow> rows_;
    std::vector<std::string> names_;
    std::function<void(int)> onPick_;
    engine::RefPtr<engine::ColorLayer> panel_;
    std::vector<engine::RefPtr<engine::Label>> cells_; // shown_ rows of four
    float lineHeight_ = 0, rowsTop_ = 0, lineSize_ = 0;
    int first_ = 0, shown_ = 0;
    engine::Point touchStart_;
    float dragCarry_ = 0;
    bool dragged_ = false;
};
