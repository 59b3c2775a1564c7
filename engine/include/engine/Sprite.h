// A picture: a sprite frame of an atlas or a whole image file. Its content size
// is the picture's size in pixels divided by the content scale factor. A frame
// that no atlas holds or a missing image gives an empty sprite (size 0, nothing
// drawn) and a log line.
#pragma once

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

#include <string>

namespace engine {

class Sprite : public Node {
  public:
    Sprite();
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static RefPtr<Sprite> create(const std::string& imageName);
    // A part of a texture, `rect` in its pixels (top-left origin).
    static RefPtr<Sprite> createWithTexture(Texture* texture, const Rect& rect);

    void setSpriteFrame(const SpriteFrame& frame);
    const SpriteFrame& spriteFrame() const { return frame_; }
    Texture* texture() const { return frame_.texture.get(); }

    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }

    void draw(GraphicsDevice& device, const Transform& world, uint8_t alpha) override;

  private:
    SpriteFrame frame_;
    Color3B color_;
};

} // namespace engine
