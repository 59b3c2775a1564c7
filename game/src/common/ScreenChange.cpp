#include "common/ScreenChange.h"

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "menus/MainScene.h"
#include "play/GameScene.h"

void changeScreen(engine::Node* leaving, engine::RefPtr<engine::Node> next) {
    // The new screen is already built (the caller made it); the old one keeps
    // running, empty and in its leaving state, until the next frame swaps them.
    auto scene = engine::Scene::createWith(next);
    if (leaving) leaving->removeAllChildren(true);
    engine::SceneManager::shared().replaceScene(scene);
}

void openGameScreen(engine::Node* leaving) {
    changeScreen(leaving, engine::make<GameScene>());
}
