// Open TrueType fonts by asset name and pixel size, shared by every label.
// SDL2_ttf works without a window, so the headless back end measures text with
// the very fonts the window draws it with.
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// nullptr (logged once per name) when the font cannot be found or opened.
TTF_Font* openFont(const std::string& name, int pixelSize);
// The asset file of a font name: "Helvetica-Bold" is "Helvetica-Bold.ttf".
std::string fontFileName(const std::string& name);

} // namespace engine
