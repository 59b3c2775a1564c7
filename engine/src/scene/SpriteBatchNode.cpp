/*
 * A node for sprites that share one atlas texture; addChild checks each child against it, and if
 * the atlas did not load, texture_ is null and every child is refused with a log line.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& textureName) {
    auto batch = make<SpriteBatchNode>();
    batch->texture_ = TextureCache::shared().addImage(textureName);
    return batch;
}

void SpriteBatchNode::addChild(Node* child, int z, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || !texture_ || sprite->texture() != texture_.get()) {
        log("SpriteBatchNode", "refused a child that is not a sprite of the batch's atlas");
        return;
    }
    Node::addChild(child, z, tag);
}

} // namespace engine
