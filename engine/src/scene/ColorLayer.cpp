/*
 * Fills its content rectangle with one colour; draw takes the colour's alpha from the node's
 * opacity.
 */
#include "engine/ColorLayer.h"

#include "engine/GraphicsDevice.h"

namespace engine {

ColorLayer::ColorLayer(Color4B color, Size size) : color_{color.r, color.g, color.b} {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(size);
    // As opacity, the alpha also fades children and combines with the ancestors' opacity.
    setOpacity(color.a);
}

void ColorLayer::draw(GraphicsDevice& device, const Transform& world, uint8_t alpha) {
    if (alpha == 0) return;
    Size size = contentSize();
    device.fillRect(world.apply(Rect(0, 0, size.width, size.height)),
                    Color4B{color_.r, color_.g, color_.b, alpha});
}

} // namespace engine
