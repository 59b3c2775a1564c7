// The root of what the window shows: a node of the window's size, placed by its
// lower-left corner. Screens are layers added to a scene.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
  public:
    Scene();
    static RefPtr<Scene> create() { return make<Scene>(); }
    // A scene holding one screen.
    static RefPtr<Scene> createWith(Node* content);
};

} // namespace engine
