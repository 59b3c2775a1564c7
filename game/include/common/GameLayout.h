// The look of the game screen: the bands around the board, the labels of squares
// and tiles, the bag's badge, the score table and its details, the exchange view,
// the hand-over button, the "+N" pop-in and the save-failure strip. Part of
// ScreenLayout.h.
#pragma once

#include "common/LayoutBasics.h"

namespace ScreenLayout {

// The height the board's border leaves free is split in thirds: one above the
// border (the header), two below (the rack bar, then the menu bar).
constexpr float freeThird(float windowHeight, float borderHeight) {
    return (windowHeight - borderHeight) / 3;
}
// The border's top edge, measured down from the window's top edge.
constexpr float borderTopGap(float windowHeight, float borderHeight) {
    return freeThird(windowHeight, borderHeight);
}

// The labels of a board square and of a tile, by the sprite's width.
constexpr float premiumLabelSize(float squareWidth) {
    return squareWidth / 200 * 100;
}
constexpr float tileLetterSize(float tileWidth) {
    return tileWidth / 40 * 30;
}
constexpr float tilePointsSize(float tileWidth) {
    return tileWidth / 40 * 10;
}
// The points' bottom-right corner, as fractions of the tile's width and height
// from its lower-left corner.
constexpr float tilePointsX = 0.9f;
constexpr float tilePointsY = 0.04f;
// A letter that makes way for points raised to the readable minimum: its centre
// at these fractions of the tile's width and height.
constexpr float tileLetterMadeWayX = 0.42f;
constexpr float tileLetterMadeWayY = 0.56f;

// The count in the bag's badge.
constexpr float badgeLabelSize(float badgeWidth) {
    return badgeWidth / 75 * 50;
}

// The score table: five player slots in cells of a third of its width and half
// its height, three on the upper line and two on the lower, placed from the
// table's top centre (y down is negative, as the screens count it).
constexpr float tableLabelSize(float tableWidth) {
    return tableWidth * 60 / 1236;
}
struct Offset {
    float x, y;
};
constexpr Offset tableSlot(int slot, float tableWidth, float tableHeight) {
    const float cw = tableWidth / 3, ch = tableHeight / 2;
    constexpr float column[5] = {-1, 0, 1, -1, 1};
    return {column[slot] * cw, slot < 3 ? -ch / 2 : -ch * 3 / 2};
}
// The table's names, the current seat's, and the last turn's line in the middle
// of the lower half, above the grip (drawn at 0.9 of the table's height).
constexpr Rgb tableTextColour{150, 185, 230};
constexpr Rgb currentSeatColour{255, 212, 110};
constexpr Rgb lastMoveLineColour{235, 240, 248};
constexpr float lastMoveLineSize(float tableWidth) {
    return tableWidth * 48 / 1236;
}
constexpr Offset lastMoveLinePlace(float /*tableWidth*/, float tableHeight) {
    return {0, -tableHeight * 0.7f};
}
constexpr float tableGripHeight = 0.9f;

// The score details: turn rows that fit under the table with a row left for the
// column headings, and the texts of the cells and headings.
constexpr int scoreRowsThatFit(float windowHeight, float tableHeight, float stripHeight, float cellHeight) {
    return cellHeight > 0 ? static_cast<int>((windowHeight - tableHeight - stripHeight) / cellHeight - 1) : 0;
}
constexpr float scoreCellTextSize(float cellWidth) {
    return cellWidth * 50 / 247;
}
constexpr float scoreHeadingTextSize(float headingWidth) {
    return headingWidth * 60 / 247;
}

// A score cell's move points sit from its left edge, the running total to its
// right edge, at these shares of its width.
constexpr float scoreCellLeft = 0.05f;
constexpr float scoreCellRight = 0.95f;

// The exchange view: OK over Cancel in the middle of the window, half a button
// apart (big buttons: buttonTextSize), and the hint above the board's bottom.
constexpr float exchangeButtonGap(float buttonHeight) {
    return buttonHeight / 2;
}
constexpr Share exchangeHint{100, 1536};

// The rack bar, and the hand-over button that takes its place between two
// people, are centred on the upper of the two free thirds below the border.
constexpr float rackCentreY(float freeThird) {
    return 1.5f * freeThird;
}
// The hand-over button's text keeps within this share of its width.
constexpr float handOverTextRoom = 0.9f;

// The "+N" pop-in: a square a quarter of the window wide, at its centre, dark as
// the dimming, with the number a share of the window width high.
constexpr float popinSide(float windowWidth) {
    return windowWidth / 4;
}
constexpr Share popinText{200, 1536};

// The save-failure strip: its text a share of the window width high, wrapped in
// a share of it, the band one and a half lines high at this opacity of black.
constexpr Share saveNoticeText{40, 1000};
constexpr float saveNoticeRoom = 0.9f;
constexpr float saveNoticeLines = 1.5f;
constexpr int saveNoticeOpacity = 204;

// ---- What the board tells: the last move, the tiles laid this turn, blanks
// Multiplied into a tile's face: the last move's tiles turn amber, the tiles a
// person is laying turn pale blue; a blank's letter is red, never black.
constexpr Rgb lastMoveTint{255, 200, 95};
constexpr Rgb laidThisTurnTint{165, 210, 255};
constexpr Rgb blankLetterColour{205, 30, 30};

// The badge over the play button: its text by the button's height; green for
// a move's points, grey for a rule not met, red for a word not in the lexicon.
constexpr float moveBadgeTextSize(float buttonHeight) {
    return buttonHeight * 0.26f;
}
constexpr Rgb badgeScoreColour{40, 120, 60};
constexpr Rgb badgeRuleColour{85, 95, 112};
constexpr Rgb badgeWordColour{175, 35, 35};

// The history and the unseen tiles: a dark panel over the dimmed screen, inset
// from the window's edges, its title at the top, its lines a share of the window
// width high (never under the readable minimum) and half a line apart.
constexpr float viewPanelInset = 0.04f; // of the window's width, each side; the height's too
constexpr Rgb viewPanelColour{18, 30, 46};
constexpr int viewPanelOpacity = 245;
constexpr Share viewTitleText{90, 1536};
constexpr Share viewLineText{56, 1536};
constexpr float viewLineHeight = 1.6f; // of the line text's size
// The review's mini board: 90% of the panel's width; the squares' colours by what
// lies there (before the turn, the move played, the best placement, both), the
// empty squares by their premium.
constexpr float reviewBoardWidth = 0.9f;
constexpr Rgb reviewEmptyColour{44, 58, 78};
constexpr Rgb reviewWordPremiumColour{120, 50, 60};
constexpr Rgb reviewLetterPremiumColour{45, 80, 125};
constexpr Rgb reviewTileColour{225, 210, 170};
constexpr Rgb reviewPlayedColour{250, 190, 80};
constexpr Rgb reviewBestColour{90, 200, 120};
constexpr Rgb reviewTileTextColour{30, 30, 30};
// The history's columns, as shares of the panel's width from its left edge:
// the name, the words, the square (each from its left), the points (to its right).
constexpr float historyNameLeft = 0.04f;
constexpr float historyWordsLeft = 0.27f;
constexpr float historySquareLeft = 0.72f;
constexpr float historyPointsRight = 0.96f;
constexpr Rgb historyPickedRowColour{255, 212, 110};
// The unseen tiles: small tiles with the count beside each, this many to a row.
constexpr int unseenPerRow = 6;

} // namespace ScreenLayout
