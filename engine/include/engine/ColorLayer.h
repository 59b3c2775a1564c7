// A plain rectangle of one colour: the dimming layers, tab backgrounds, the
// score pop-in. Placed by its lower-left corner, like every layer.
#pragma once

#include "engine/Node.h"

namespace engine {

class ColorLayer : public Node {
  public:
    ColorLayer(Color4B color, Size size);
    static RefPtr<ColorLayer> create(Color4B color, float width, float height) {
        return make<ColorLayer>(color, Size(width, height));
    }

    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }

    void draw(GraphicsDevice& device, const Transform& world, uint8_t alpha) override;

  private:
    Color3B color_;
};

} // namespace engine
