// The handful of lengths that several frames of one resource set share: the free
// height around the board, the three button families, the header corners. Each
// frame's own size rule sits beside its drawing code and builds on these.
#pragma once

#include "ResourceSet.h"

struct Metrics {
    int W = 0, H = 0; // nominal set size
    int S = 0;        // squareSize
    int M = 0;        // boardMargin
    int R = 0;        // rackTileMargin

    // The board's border is W x W. The game screen splits the height left over,
    // H - W, into thirds: one for the header above the border, two for the footer
    // below it (the rack bar in the upper third, the menu bar in the lower).
    double freeThird = 0;

    int cornerSize = 0;  // menu button (top left) and bag (top right) width
    int tableWidth = 0;  // score table, a multiple of 5 (its cells are a fifth of it)
    int tableHeight = 0; // score table, hangs from the top edge inside the header
    int scoreCellWidth = 0;
    int scoreCellHeight = 0;

    int bigButtonWidth = 0; // "button_exchange.png" family
    int bigButtonHeight = 0;
    int endButtonWidth = 0; // "button_blue_end_game.png" family
    int endButtonHeight = 0;
    int smallButtonWidth = 0; // "validate_button.png" family
    int smallButtonHeight = 0;

    int popupWidth = 0; // "popup.png"
    int popupHeight = 0;
};

Metrics computeMetrics(const ResourceSet& set);
