// The proportions of the game screen, in one place: the screen builds itself
// from them, and the art generator's review mock-ups draw the same screen with
// them, so a picture reviewed there is the picture the game shows. Plain
// arithmetic on sizes (any unit: window points in the game, pixels of a
// resource set in the art tools), with no engine and no graphics library.
#pragma once

namespace layout {

// The height the board's border leaves free is split in thirds: one above the
// border (the header), two below (the rack bar, then the menu bar).
constexpr double freeThird(double windowHeight, double borderHeight) {
    return (windowHeight - borderHeight) / 3;
}
// The border's top edge, measured down from the window's top edge.
constexpr double borderTopGap(double windowHeight, double borderHeight) {
    return freeThird(windowHeight, borderHeight);
}

// The labels of a board square and of a tile, by the sprite's width.
constexpr double premiumLabelSize(double squareWidth) {
    return squareWidth / 200 * 100;
}
constexpr double tileLetterSize(double tileWidth) {
    return tileWidth / 40 * 30;
}
constexpr double tilePointsSize(double tileWidth) {
    return tileWidth / 40 * 10;
}
// The points' bottom-right corner, as fractions of the tile's width and height
// from its lower-left corner.
constexpr double tilePointsX = 0.9;
constexpr double tilePointsY = 0.04;

// The count in the bag's badge.
constexpr double badgeLabelSize(double badgeWidth) {
    return badgeWidth / 75 * 50;
}

// The score table: five player slots in cells of a third of its width and half
// its height, three on the upper line and two on the lower, placed from the
// table's top centre (y down is negative, as the screens count it).
constexpr double tableLabelSize(double tableWidth) {
    return tableWidth * 60 / 1236;
}
struct Offset {
    double x, y;
};
constexpr Offset tableSlot(int slot, double tableWidth, double tableHeight) {
    const double cw = tableWidth / 3, ch = tableHeight / 2;
    constexpr double column[5] = {-1, 0, 1, -1, 1};
    return {column[slot] * cw, slot < 3 ? -ch / 2 : -ch * 3 / 2};
}
// The score details: turn rows that fit under the table with a row left for the
// column headings, and the texts of the cells and headings.
constexpr int scoreRowsThatFit(double windowHeight, double tableHeight, double stripHeight,
                               double cellHeight) {
    return cellHeight > 0 ? static_cast<int>((windowHeight - tableHeight - stripHeight) / cellHeight - 1) : 0;
}
constexpr double scoreCellTextSize(double cellWidth) {
    return cellWidth * 50 / 247;
}
constexpr double scoreHeadingTextSize(double headingWidth) {
    return headingWidth * 60 / 247;
}

// The dimming layer under every popup and the score details.
constexpr int dimmingOpacity = 191;

// The end popup, by its width: title, winner line, result lines; then the column
// of three buttons, spaced by two fifths of a button's height and centred two
// button heights above the popup's bottom edge.
constexpr double endTitleSize(double popupWidth) {
    return popupWidth * 70 / 1000;
}
constexpr double endWinnerSize(double popupWidth) {
    return popupWidth * 90 / 1000;
}
constexpr double endResultSize(double popupWidth) {
    return popupWidth * 70 / 1000;
}
constexpr double menuPopupNoticeSize(double popupWidth) {
    return popupWidth * 50 / 1000;
}
constexpr double popupButtonLabelSize(double buttonWidth) {
    return buttonWidth * 80 / 800;
}
constexpr double popupButtonPadding(double buttonHeight) {
    return buttonHeight * 2 / 5;
}
constexpr double popupButtonColumnCentre(double buttonHeight) {
    return 2 * buttonHeight;
}

} // namespace layout
