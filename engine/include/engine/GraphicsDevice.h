// What a back end offers the scene graph: textures made from decoded images,
// and the two drawing primitives every node is drawn with. The headless back end
// keeps no pixels (its textures are only sizes) and draws nothing.
#pragma once

#include "engine/Geometry.h"

#include <cstdint>

struct SDL_Surface;

namespace engine {

class GraphicsDevice {
  public:
    virtual ~GraphicsDevice() = default;
    // Whether textures hold pixels; labels skip rendering their text when not.
    virtual bool drawsPixels() const = 0;
    // A back-end texture for the surface (not taken over); nullptr when none.
    virtual void* createTexture(SDL_Surface* surface) = 0;
    virtual void destroyTexture(void* texture) = 0;
    // `source` in texture pixels, origin at the image's top-left corner; `target`
    // in window points, y up. Negative scales arrive as flips.
    virtual void drawTexture(void* texture, const Rect& source, const Rect& target, bool flipX, bool flipY,
                             Color3B color, uint8_t alpha) = 0;
    virtual void fillRect(const Rect& target, Color4B color) = 0;
};

} // namespace engine
