/*
 * Builds scenes that fill the window; createWith adds one child, or none when content is null.
 */
#include "engine/Scene.h"

#include "engine/SceneManager.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(SceneManager::shared().windowSize());
}

RefPtr<Scene> Scene::createWith(Node* content) {
    auto scene = create();
    if (content) scene->addChild(content);
    return scene;
}

} // namespace engine
