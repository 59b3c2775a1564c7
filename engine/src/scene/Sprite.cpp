/*
 * Shows one rectangle of a texture as a node. The factories pick the frame, from the atlas cache,
 * a whole image or a given texture, and pass it to setSpriteFrame, which also sizes the node; draw
 * maps that size through the world transform. A factory that finds no picture still returns a
 * sprite, which has no texture and draws nothing.
 */
#include "engine/Sprite.h"

#include "engine/GraphicsDevice.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto sprite = make<Sprite>();
    if (auto frame = SpriteFrameCache::shared().find(frameName))
        sprite->setSpriteFrame(*frame);
    else
        log("Sprite", "no atlas holds the frame %s", frameName.c_str());
    return sprite;
}

RefPtr<Sprite> Sprite::create(const std::string& imageName) {
    auto sprite = make<Sprite>();
    if (Texture* texture = TextureCache::shared().addImage(imageName))
        sprite->setSpriteFrame(SpriteFrame{RefPtr<Texture>(texture), Rect(0, 0, float(texture->pixelWidth()),
                                                                          float(texture->pixelHeight()))});
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto sprite = make<Sprite>();
    if (texture) sprite->setSpriteFrame(SpriteFrame{RefPtr<Texture>(texture), rect});
    return sprite;
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    // Art is drawn in the resource set's pixels; the scale factor is those
    // pixels per window point.
    float k = SceneManager::shared().contentScaleFactor();
    // A frame 200 pixels wide at a scale factor of 2 makes a node 100 points wide.
    setContentSize(Size(frame.rect.size.width / k, frame.rect.size.height / k));
}

void Sprite::draw(GraphicsDevice& device, const Transform& world, uint8_t alpha) {
    // The handle is null between the loss of the graphics device and the reload of its textures.
    if (!frame_.texture || !frame_.texture->handle() || alpha == 0) return;
    Size size = contentSize();
    Rect target = world.apply(Rect(0, 0, size.width, size.height));
    if (target.size.width <= 0 || target.size.height <= 0) return;
    // A negative scale is passed on as a flip of that axis.
    device.drawTexture(frame_.texture->handle(), frame_.rect, target, world.sx < 0, world.sy < 0, color_,
                       alpha);
}

} // namespace engine
