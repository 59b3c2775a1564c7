// A node that groups the sprites of one atlas texture. Each screen makes one
// per sheet when it loads its sprite sheets, which keeps the atlases in the
// texture cache for as long as the screen lives.
#pragma once

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class SpriteBatchNode : public Node {
  public:
    // nullptr texture (a missing atlas) still gives a node, which holds nothing.
    static RefPtr<SpriteBatchNode> create(const std::string& textureName);
    Texture* texture() const { return texture_.get(); }
    // Only sprites of the batch's own texture belong in it.
    void addChild(Node* child, int z = 0, int tag = INVALID_TAG) override;

  private:
    RefPtr<Texture> texture_;
};

} // namespace engine
