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

struct Colour {
    uint8_t r, g, b;
};
// Texts on the dark popups, buttons and panels.
inline constexpr Colour textColour{255, 255, 255};
// The letters and points of the tiles, the score cells, a typed name.
inline constexpr Colour inkColour{0, 0, 0};
// The names and scores in the score table.
inline constexpr Colour tableColour{150, 185, 230};
// The winner's line of the end popup.
inline constexpr Colour winnerColour{250, 230, 120};
// The "+N" pop-in and the save-failure strip: a white that is not glaring.
inline constexpr Colour noticeColour{250, 250, 250};
// The placeholder of an empty name field.
inline constexpr Colour placeholderColour{130, 130, 130};

// A share of a length, kept as the two numbers the art was drawn with
// (`of` multiplies first, so the figures stay those the screens always had).
struct Share {
    float num, den;
    constexpr float of(float length) const { return length * num / den; }
};

} // namespace ScreenLayout
