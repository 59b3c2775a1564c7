// The look's ground rules, read by every part of ScreenLayout: the two fonts,
// the colours of the texts the screens write, and the share, the unit every
// proportion is written in. Plain values only (no engine types), so that the art
// generator's mock-ups read the same ones.
#pragma once

#include <cstdint>

namespace ScreenLayout {

// Every text of the game, and the labels of the premium squares.
inline constexpr const char* textFont = "univers_condensed.ttf";
inline constexpr const char* boardFont = "Helvetica-Bold";

// A colour of the look, red, green and blue from 0 to 255.
struct Rgb {
    uint8_t r, g, b;
};
// Texts on the dark popups, buttons and panels.
inline constexpr Rgb textColour{255, 255, 255};
// The letters and points of the tiles, the score cells, a typed name.
inline constexpr Rgb inkColour{0, 0, 0};
// The winner's line of the end popup.
inline constexpr Rgb winnerColour{250, 230, 120};
// The "+N" pop-in and the save-failure strip: a white that is not glaring.
inline constexpr Rgb noticeColour{250, 250, 250};
// The placeholder of an empty name field.
inline constexpr Rgb placeholderColour{130, 130, 130};

// No text is drawn with its digits smaller than about 8 window pixels: a font
// of 11 pixels (the game's font has digits 0.73 of its size). `drawnScale` is
// the scale the label is seen at (the half-scale board: 0.5).
constexpr float readableFontPixels = 11;
constexpr float readable(float size, float drawnScale) {
    return size * drawnScale >= readableFontPixels ? size : readableFontPixels / drawnScale;
}

// A share of a length, kept as the two numbers the art was drawn with
// (`of` multiplies first, so the figures stay those the screens always had).
struct Share {
    float num, den;
    constexpr float of(float length) const { return length * num / den; }
};

} // namespace ScreenLayout
