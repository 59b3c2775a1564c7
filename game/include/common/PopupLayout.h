// The look of the popups: the dimming layers under them, the two looks of the
// message popup, the end-of-game and in-game menu popups, the joker's letter and
// the name entry. Every size is a share of the popup's art (or of a button's).
// Part of ScreenLayout.h.
#pragma once

#include "common/LayoutBasics.h"

namespace ScreenLayout {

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
// The in-game menu's column holds a fourth button, the history, in the part of
// the popup under its notice band (a share of the popup's width high).
constexpr float menuPopupNoticeBand = 0.13f;
constexpr float menuPopupColumnCentre(float popupWidth, float popupHeight) {
    return (popupHeight - menuPopupNoticeBand * popupWidth) / 2;
}

// The joker's letter ("popup.png"): the title as a notice's but smaller, the tile
// picture in the middle holding the letter field, the validate button (a notice's
// button) a twentieth of the popup's height above its bottom edge.
constexpr Share jokerTitle{80, 1000};
constexpr Share jokerLetter{160, 200}; // of the tile picture's width
constexpr float jokerButtonBottom = 0.05f;
// Its 26 letter keys, nine to a row, under the title; the blank with its letter
// at the bottom left, beside the validate button.
constexpr int jokerKeysPerRow = 9;
constexpr float jokerKeysTop = 0.80f; // of the popup's height
constexpr float jokerKeySide(float popupWidth, float popupHeight) {
    const float byWidth = popupWidth * 0.94f / jokerKeysPerRow, byHeight = popupHeight * 0.44f / 3;
    return byWidth < byHeight ? byWidth : byHeight;
}
constexpr float jokerTileShare = 0.30f; // the blank's side, of the popup's height

// The set-up screen's name entry ("popup.png"): the title, and the field's text
// in the middle.
constexpr Share nameEntryTitle{80, 1000};
constexpr Share nameEntryText{80, 800};

} // namespace ScreenLayout
