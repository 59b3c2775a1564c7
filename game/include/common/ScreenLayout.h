// Where the screens put things, in one place for the screens and for the art
// generator's review mock-ups of the main menu, the set-up screen and the game
// screen (which draw the art with these rules, so a reviewer sees what a player
// will see).
// Plain numbers only: window points, y growing upwards, sizes read from the art.
#pragma once

namespace ScreenLayout {

// Text sizes: shares of the window width, or of a big button's width.
constexpr float titleSize(float windowWidth) {
    return windowWidth / 1536 * 120;
}
constexpr float captionSize(float windowWidth) {
    return windowWidth / 1536 * 80;
}
constexpr float valueSize(float windowWidth) {
    return windowWidth / 1536 * 100;
}
constexpr float listTitleSize(float windowWidth) {
    return windowWidth / 1536 * 100;
}
constexpr float buttonTextSize(float buttonWidth) {
    return buttonWidth / 1070 * 120;
}
constexpr float listButtonTextSize(float buttonWidth) {
    return buttonWidth / 1070 * 100;
}

// A picture (flag, layout icon) at a big button's left end: its left margin is
// the difference of the two heights. A text beside it is centred in the rest.
constexpr float pictureLeft(float buttonHeight, float pictureHeight) {
    return buttonHeight - pictureHeight;
}
constexpr float textCentreRightOf(float pictureRight, float buttonWidth) {
    return pictureRight + (buttonWidth - pictureRight) / 2;
}

// Main menu: the logo hangs a third of its height from the top; the four
// buttons, half a button apart, are centred in the part of the window below it;
// the language flag is centred one flag in from the top-right corner, so that
// its touch area, twice the flag, reaches the corner.
constexpr float menuLogoTop(float windowHeight, float logoHeight) {
    return windowHeight - logoHeight / 3;
}
constexpr float menuButtonsCentreY(float logoBottom) {
    return logoBottom / 2;
}
constexpr float menuButtonGap(float buttonHeight) {
    return buttonHeight / 2;
}
constexpr float menuFlagCentre(float windowSide, float flagSide) {
    return windowSide - flagSide;
}

// Set-up column: elements stacked from the top, a quarter of a big button apart.
constexpr float setupSpacing(float buttonHeight) {
    return buttonHeight / 4;
}
constexpr float setupCountCaptionLeft(float windowWidth) {
    return windowWidth * 0.05f;
}
constexpr float setupRowIconLeft(float iconWidth) {
    return iconWidth / 4;
}
constexpr float setupCheckboxLeft(float boxWidth) {
    return boxWidth;
}
constexpr float setupAutozoomTextLeft(float boxWidth) {
    return 3 * boxWidth;
}
// The extra drop before the main-menu button and before the check box.
constexpr float setupMainMenuDrop(float buttonHeight) {
    return buttonHeight / 4;
}
constexpr float setupCheckboxDrop(float boxHeight) {
    return boxHeight / 4;
}

// ---- The game screen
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

// The dimming layer under every popup and the score details of the game screen,
// and the darker one under the popups of the menu screens (set-up, main menu).
constexpr int dimmingOpacity = 191;
constexpr int menuDimmingOpacity = 229;

// A message popup ("popup.png" holding a title, a text and a row of buttons) in
// its two looks: a notice (the title at the top, the text in the middle, one wide
// button near the bottom edge) and a question (the text between the top edge and
// a row of half-size answers). Text sizes are shares of the popup's width, button
// labels shares of the button art's width; the row's bottom edge lies a share of
// the popup's height plus a share of the button art's height above the popup's
// bottom, its buttons a share of the art's height apart.
// A share of a length, kept as the two numbers the art was drawn with.
struct Share {
    float num, den;
    constexpr float of(float length) const { return length * num / den; }
};
struct MessageLook {
    const char* buttonFrame;
    const char* disabledButtonFrame;
    float buttonScale;
    Share buttonText;
    Share title;
    Share text;
    Share rowBottomOfPopup;
    Share rowBottomOfButton;
    Share buttonGapOfButton;
    // The text centred between the row's top and the title's bottom (or the
    // popup's top edge), instead of at the popup's centre.
    bool textAboveRow;
};
constexpr MessageLook noticeLook{"validate_button.png",
                                 "validate_button_deselected.png",
                                 1,
                                 {60, 470},
                                 {90, 1000},
                                 {70, 1000},
                                 {1, 10},
                                 {0, 1},
                                 {1, 2},
                                 false};
constexpr MessageLook questionLook{"button_blue_end_game.png",
                                   "button_blue_end_game.png",
                                   0.5f,
                                   {120, 800},
                                   {90, 1000},
                                   {80, 1000},
                                   {0, 1},
                                   {1, 2},
                                   {1, 2},
                                   true};
// A popup's title hangs from this share of its height; texts wrap in this share of its width.
constexpr float popupTitleTop = 0.95f;
constexpr float popupTextRoom = 0.9f;

// The end popup, by its width: title, winner line, result lines; then the column
// of three buttons, spaced by two fifths of a button's height and centred two
// button heights above the popup's bottom edge.
constexpr float endTitleSize(float popupWidth) {
    return popupWidth * 70 / 1000;
}
constexpr float endWinnerSize(float popupWidth) {
    return popupWidth * 90 / 1000;
}
constexpr float endResultSize(float popupWidth) {
    return popupWidth * 70 / 1000;
}
constexpr float menuPopupNoticeSize(float popupWidth) {
    return popupWidth * 50 / 1000;
}
constexpr float popupButtonLabelSize(float buttonWidth) {
    return buttonWidth * 80 / 800;
}
constexpr float popupButtonPadding(float buttonHeight) {
    return buttonHeight * 2 / 5;
}
constexpr float popupButtonColumnCentre(float buttonHeight) {
    return 2 * buttonHeight;
}

} // namespace ScreenLayout
