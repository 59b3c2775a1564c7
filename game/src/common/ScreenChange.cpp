#include "ScreenChange.h"

#include "MainScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

void changeScreen(engine::Node* leaving, engine::RefPtr<engine::Node> next) {
    // The new screen is already built (the caller made it); the old one keeps
    // running, empty and in its leaving state, until the next frame swaps them.
    auto scene = engine::Scene::createWith(next);
    if (leaving) leaving->removeAllChildren(true);
    engine::SceneManager::shared().replaceScene(scene);
}

void openGameScreen(engine::Node* leaving) {
    // The game screen is not part of this build yet: the way back is the menu.
    engine::log("ScreenChange", "no game screen in this build; back to the main menu");
    changeScreen(leaving, MainScene::create());
}
