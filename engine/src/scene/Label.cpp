/*
 * Breaks text into lines, measures them in pixels and draws them from one cached white texture
 * that is tinted on each draw. A change of text, font size or box width runs layout, which sets
 * the content size at once and marks the texture stale; a change of alignment only marks it. The
 * texture itself is rebuilt in draw, where a device is at hand.
 */
#include "engine/Label.h"

#include "FontCache.h"
#include "engine/GraphicsDevice.h"
#include "engine/SceneManager.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int measure(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    // Empty text and text that cannot be measured count as width 0, which fits any box.
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Byte length of the UTF-8 sequence that starts with c (1 for a stray byte).
size_t sequenceLength(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    // 0xE2 gives 3, while 0xF8 and above start no valid sequence and count as single bytes.
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

// Wraps one paragraph at blanks into lines no wider than `box` pixels; a word
// wider than the box is cut between characters.
void wrap(TTF_Font* font, const std::string& paragraph, int box, std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    // The <= gives an empty paragraph one pass, so a blank line still produces a line and keeps
    // its height.
    while (i <= paragraph.size()) {
        size_t end = paragraph.find(' ', i);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(i, end - i);
        i = end + 1;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(font, candidate) <= box) {
            line = candidate;
            continue;
        }
        if (!line.empty()) out.push_back(line);
        line.clear();
        // The word alone: cut it where it overflows.
        while (measure(font, word) > box) {
            size_t cut = 0;
            while (cut < word.size()) {
                size_t next =
                    std::min(word.size(), cut + sequenceLength(static_cast<unsigned char>(word[cut])));
                // The first character is taken even when it alone is wider than the box; otherwise
                // nothing would be cut and the outer loop would never end.
                if (cut > 0 && measure(font, word.substr(0, next)) > box) break;
                cut = next;
            }
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        // What is left of a cut word opens the next line, so later words can still join it.
        line = word;
    }
    out.push_back(line);
}

} // namespace

Label::Label(std::string text, std::string font, float size, float boxWidth, TextAlignment alignment)
    : text_(std::move(text)), font_(std::move(font)), size_(size), boxWidth_(boxWidth),
      alignment_(alignment) {
    setAnchorPoint(Point(0.5f, 0.5f));
    layout();
}

Label::~Label() {
    releaseTexture();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setFontSize(float size) {
    if (size == size_) return;
    size_ = size;
    layout();
}

void Label::setBoxWidth(float width) {
    if (width == boxWidth_) return;
    boxWidth_ = width;
    layout();
}

void Label::setAlignment(TextAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    dirty_ = true;
}

// Works in pixels and converts back at the end: size 12 at scale 2 opens the font at 24 pixels,
// and a block 96 pixels wide gets a content width of 48.
void Label::layout() {
    dirty_ = true;
    lines_.clear();
    lineWidths_.clear();
    float scale = SceneManager::shared().contentScaleFactor();
    // Text is drawn at the pixel size it will cover on screen, so it stays sharp
    // whatever the scale factor.
    pixelSize_ = std::max(1, static_cast<int>(std::lround(size_ * scale)));
    TTF_Font* font = openFont(font_, pixelSize_);
    fontOk_ = font != nullptr;
    // 0 stands for no wrapping, so a tiny positive width is raised to 1 pixel to keep it apart
    // from that.
    int box = boxWidth_ > 0 ? std::max(1, static_cast<int>(std::lround(boxWidth_ * scale))) : 0;
    // The zero height makes draw return early; with a font but no text the box width is still
    // kept.
    if (!font || text_.empty()) {
        pixelWidth_ = font ? box : 0;
        pixelHeight_ = lineSkip_ = 0;
        setContentSize(Size(pixelWidth_ / scale, 0));
        return;
    }
    lineSkip_ = TTF_FontLineSkip(font);
    size_t start = 0;
    // Text that ends in a newline gets an empty last line: "a\n" gives "a" and "".
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        std::string paragraph = text_.substr(start, end - start);
        if (box > 0)
            wrap(font, paragraph, box, lines_);
        else
            lines_.push_back(paragraph);
        start = end + 1;
    }
    int widest = 0;
    for (auto& line : lines_) {
        lineWidths_.push_back(measure(font, line));
        widest = std::max(widest, lineWidths_.back());
    }
    // A box keeps its full width even if all lines are shorter, so centring is relative to the
    // box.
    pixelWidth_ = box > 0 ? box : widest;
    pixelHeight_ = static_cast<int>(lines_.size()) * lineSkip_;
    setContentSize(Size(pixelWidth_ / scale, pixelHeight_ / scale));
}

void Label::releaseTexture() {
    SceneManager& manager = SceneManager::shared();
    // A texture from another device or an earlier graphics generation is only forgotten, not
    // destroyed through a device it no longer belongs to.
    if (texture_ && textureDevice_ == manager.graphicsDevice() &&
        textureGeneration_ == manager.graphicsGeneration())
        textureDevice_->destroyTexture(texture_);
    texture_ = nullptr;
    textureDevice_ = nullptr;
}

void Label::draw(GraphicsDevice& device, const Transform& world, uint8_t alpha) {
    if (!fontOk_ || pixelWidth_ <= 0 || pixelHeight_ <= 0 || !device.drawsPixels()) return;
    SceneManager& manager = SceneManager::shared();
    if (textureDevice_ != &device || textureGeneration_ != manager.graphicsGeneration()) dirty_ = true;
    if (dirty_) {
        releaseTexture();
        // If the font or the surface fails below, textureDevice_ is still null from
        // releaseTexture, so the next draw marks the label dirty and tries again.
        dirty_ = false;
        TTF_Font* font = openFont(font_, pixelSize_);
        if (!font) return;
        SDL_Surface* block =
            SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!block) return;
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
        // White text: the colour is applied when drawing, so a colour change
        // costs no new rendering.
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].empty()) continue;
            SDL_Surface* line =
                TTF_RenderUTF8_Blended(font, lines_[i].c_str(), SDL_Color{255, 255, 255, 255});
            if (!line) continue;
            // Without blending, the blit copies the line's pixels with their alpha as they are
            // instead of mixing them into the transparent block.
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            // A line of 60 pixels in a block of 100 starts at 20 when centred; other alignments
            // start at 0.
            int x = alignment_ == TextAlignment::Center ? (pixelWidth_ - lineWidths_[i]) / 2 : 0;
            SDL_Rect at{x, static_cast<int>(i) * lineSkip_, line->w, line->h};
            SDL_BlitSurface(line, nullptr, block, &at);
            SDL_FreeSurface(line);
        }
        texture_ = device.createTexture(block);
        SDL_FreeSurface(block);
        textureDevice_ = &device;
        textureGeneration_ = manager.graphicsGeneration();
        ++renders_;
    }
    if (!texture_ || alpha == 0) return;
    Size size = contentSize();
    Rect target = world.apply(Rect(0, 0, size.width, size.height));
    // A negative world scale is passed on as a flip, so the text appears mirrored.
    device.drawTexture(texture_, Rect(0, 0, float(pixelWidth_), float(pixelHeight_)), target, world.sx < 0,
                       world.sy < 0, color_, alpha);
}

} // namespace engine
