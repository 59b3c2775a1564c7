// Pieces every popup of the game screen is built from: white text in the game's
// font, and a button carrying a text centred on it. Sizes are in window points;
// the font and the colours are ScreenLayout's.
#pragma once

#include "common/LayoutBasics.h"

#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"

#include <string>

// A colour of the look as the engine takes it.
constexpr engine::Color3B toColor(ScreenLayout::Rgb c) {
    return engine::Color3B{c.r, c.g, c.b};
}

// The game's font, white. With a box width the text wraps inside it, centred.
engine::RefPtr<engine::Label> makePopupText(const std::string& text, float size, float boxWidth = 0);

// A button from three sprite frames (an empty name: none) with `text` centred
// on it, the text `textSize` points high.
engine::RefPtr<engine::MenuItem> makeLabelledButton(const std::string& normal, const std::string& selected,
                                                    const std::string& disabled, const std::string& text,
                                                    float textSize, engine::MenuItem::Callback callback);

// A text of the string table that holds one "%s", filled with `value`. The
// value is put in as it stands (a typed name is never read as a format); a text
// without "%s" comes back unchanged.
std::string fillFormat(const std::string& format, const std::string& value);

// The size of a sprite frame in window points (0 x 0 when no atlas holds it).
engine::Size frameSize(const std::string& frame);

// A one-line text wider than `width` is shrunk to that width; one that fits
// keeps its own size. Call it again after each change of the text.
void shrinkToWidth(engine::Label* label, float width);

// The dark panel that a view over the whole window (the history, the review,
// the word judge) lies on: `inset` window points from each edge, already added
// to `view`; `size` is its content size.
struct ViewPanel {
    engine::RefPtr<engine::ColorLayer> layer;
    float inset;
    engine::Size size;
};
ViewPanel addViewPanel(engine::Node& view);

// The text a labelled button carries.
engine::Label* buttonLabel(engine::MenuItem* button);
