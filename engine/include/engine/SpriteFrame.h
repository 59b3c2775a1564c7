// One named picture inside an atlas: the atlas texture and the rectangle it
// occupies there, in pixels with the origin at the image's top-left corner.
#pragma once

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace engine {

struct SpriteFrame {
    RefPtr<Texture> texture;
    Rect rect;
};

} // namespace engine
