// Shared lengths of one resource set; see Metrics.h. All values are pixels of the set.
#include "Metrics.h"

#include <algorithm>
#include <cmath>

namespace {
int px(double v) {
    return static_cast<int>(std::lround(v));
}
} // namespace

Metrics computeMetrics(const ResourceSet& set) {
    Metrics m;
    m.W = set.width;
    m.H = set.height;
    m.S = set.squareSize;
    m.M = set.boardMargin;
    m.R = set.rackTileMargin;
    m.freeThird = (m.H - m.W) / 3.0;

    // Header: the menu button sits in the top-left corner, the bag in the top-right
    // one and the score table hangs centred between them, so the table is the width
    // less two corners and a small gap on each side. Its five detail cells are a
    // fifth of it each, which keeps the closed detail section hidden behind it.
    m.cornerSize = px(0.11 * m.W);
    const int gap = px(0.01 * m.W);
    m.tableWidth = (m.W - 2 * m.cornerSize - 2 * gap) / 5 * 5;
    m.scoreCellWidth = m.tableWidth / 5;
    // A cell holds the turn score at its top left and the running total at its bottom
    // right, both at a fifth of the cell width: two text lines need half its width.
    m.scoreCellHeight = px(0.5 * m.scoreCellWidth);
    // The table must stay inside the header (a free third high); its two rows of
    // player labels (table width x 60 / 1236 each) take well under that.
    m.tableHeight = px(0.9 * m.freeThird);

    // "button_exchange.png": the main buttons of every menu screen, the hand-over
    // button that covers the rack bar, and the entries of the set-up lists. Its label
    // is width x 120 / 1070, and the screens centre a label by its line box (ascent
    // to descent, 1.164 font sizes), so descenders reach 0.56 font sizes (0.062 of the
    // width) below the middle and accented capitals as far above it. The button is
    // 6:1, which keeps both inside its face (see ButtonArt) with about an eighth of a
    // font size to spare below and above. On the set-up screen the lexicon label
    // ("English - CSW12", 7.4 ems of the condensed font: 0.83 of the width) is centred
    // in the part right of the round flag, which ends one height from the left edge:
    // 5/6 of the width stays for it, so 6:1 is also as tall as the button can be.
    // The height is 12% of the window's width (so the width is 72%), but never more
    // than 90% of the rack third, which the hand-over button covers without touching
    // the board or the menu bar: on the squat "iPad" windows that cap rules and the
    // button is 60% of the width. The height is rounded down to an even number of
    // pixels, so each HD set's button is its base set's doubled. The five-entry
    // strength list (title, 0.75 height of spacing, 5 x 1.5 heights) then stays above
    // the window's bottom, and so does the main menu's four-button column under the
    // logo.
    m.bigButtonHeight = 2 * static_cast<int>(std::floor(std::min(0.12 * m.W, 0.9 * m.freeThird) / 2));
    m.bigButtonWidth = 6 * m.bigButtonHeight;

    // "button_blue_end_game.png" / "button_red_end_game.png": the three-button column
    // of the end and in-game menu popups, the yes/no of the pass popup (at half scale)
    // and the name and level buttons of the set-up rows, whose names (10 letters at
    // W x 100 / 1536) need about 40% of the window. Its height is capped at 12% of the
    // width: the end popup stacks the ranking (0.83 of its own width) over 4.4 of
    // these heights, and on the squat "iPad" window that must stay under 1024.
    m.endButtonWidth = px(0.52 * m.W);
    m.endButtonHeight = px(std::min(m.endButtonWidth / 4.0, 0.12 * m.W));

    // "validate_button.png": OK and validate of the small popups; its label is
    // width x 60 / 470, so a 3.4:1 shape leaves a comfortable margin round it.
    m.smallButtonWidth = px(0.31 * m.W);
    m.smallButtonHeight = px(m.smallButtonWidth / 3.4);

    // "popup.png": joker letter, pass confirmation, message and name entry. 80% of
    // the width; 0.7 of that high holds a title at the top (0.95 of the height), up
    // to three message lines round the middle (0.07 of the width each) and the OK
    // button from 0.1 of the height upwards without overlaps.
    m.popupWidth = px(0.80 * m.W);
    m.popupHeight = px(0.70 * m.popupWidth);
    return m;
}
