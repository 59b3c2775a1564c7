// A line (or, with a box width, a wrapped block) of TrueType text.
//
// The font is an asset name; a name without ".ttf" gets it appended
// ("Helvetica-Bold" is "Helvetica-Bold.ttf"). The size is in points. The text is
// laid out and measured with the font as soon as it is set, in every back end,
// so the content size is the drawn size. The sdl back end renders the text to a
// texture once and again only when the text, the font or the box changes; the
// colour and the opacity are applied when drawing. A font that cannot be found is
// logged and gives an empty label.
#pragma once

#include "engine/Node.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAlignment { Left, Center };

class Label : public Node {
  public:
    Label(std::string text, std::string font, float size, float boxWidth, TextAlignment alignment);
    ~Label() override;
    static RefPtr<Label> create(const std::string& text, const std::string& font, float size,
                                float boxWidth = 0, TextAlignment alignment = TextAlignment::Left) {
        return make<Label>(text, font, size, boxWidth, alignment);
    }

    const std::string& string() const { return text_; }
    void setString(const std::string& text);
    const std::string& fontName() const { return font_; }
    float fontSize() const { return size_; }
    void setFontSize(float size);
    float boxWidth() const { return boxWidth_; }
    // 0: one line per paragraph, as wide as the text.
    void setBoxWidth(float width);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a);
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }

    // The laid-out lines (for tests and for the renderer).
    const std::vector<std::string>& lines() const { return lines_; }
    bool hasFont() const { return fontOk_; }
    // How many times the text was rendered to a texture.
    int renderCount() const { return renders_; }

    void draw(GraphicsDevice& device, const Transform& world, uint8_t alpha) override;

  private:
    void layout();
    void releaseTexture();

    std::string text_, font_;
    float size_, boxWidth_;
    TextAlignment alignment_;
    Color3B color_;
    std::vector<std::string> lines_;
    std::vector<int> lineWidths_;
    int pixelSize_ = 0, lineSkip_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
    bool fontOk_ = false;
    void* texture_ = nullptr;
    GraphicsDevice* textureDevice_ = nullptr;
    unsigned long textureGeneration_ = 0;
    bool dirty_ = true;
    int renders_ = 0;
};

} // namespace engine
