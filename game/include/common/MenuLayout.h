// The look of the menu screens: text sizes shared by the main menu, the set-up
// screen, the help and the statistics, big buttons with a picture, and where the
// main menu and the set-up column put their parts. Part of ScreenLayout.h.
#pragma once

#include "common/LayoutBasics.h"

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
// A list entry's note (a lexicon that needs the network) under its text: the
// text moves up to this share of the button's height, the note sits at the other.
constexpr float listNoteSize(float buttonWidth) {
    return buttonWidth / 1070 * 56;
}
constexpr float listTextWithNoteY = 0.66f;
constexpr float listNoteY = 0.23f;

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

// The list a choice popup shows on the dimming layer: its heading hangs from this
// share of the window's height.
constexpr float listHeadingTop = 0.95f;
// Its buttons, in steps of a quarter of a big button's height: three steps under
// the heading, two between one button and the next.
constexpr float listStep(float buttonHeight) {
    return buttonHeight / 4;
}
constexpr float listStepsUnderHeading = 3;
constexpr float listStepsBetween = 2;
// A list's entry for the choice in force: its button tinted warm, its text a pale gold.
constexpr Rgb currentChoiceTint{255, 185, 80};
constexpr Rgb currentChoiceText{255, 232, 165};
// A seat row's name button keeps its text within this share of its width.
constexpr float seatNameRoom = 0.8f;

// Help: the chapter tabs and their captions, and the text of a chapter; the
// statistics' lines. Shares of the window width.
constexpr Share helpTabHeight{130, 1536};
constexpr Share helpTabCaption{90, 1536};
constexpr Share helpText{70, 1536};
constexpr Share statisticsText{95, 1536};
// A tab takes this share of its column; tabs and the text's panel are black at
// these opacities; the text wraps in a share of the panel's width, with a margin
// of a share of it at the left and the top.
constexpr float helpTabShare = 0.98f;
constexpr int helpTabOpacity = 153;
constexpr int helpTextAreaOpacity = 178;
constexpr float helpTextRoom = 0.94f;
constexpr float helpTextMargin = 0.03f;

} // namespace ScreenLayout
