/*
 * Builds a still screen in its constructor, loading the sprites before it asks for two of them by
 * frame name.
 */
#include "PlaceholderScene.h"

#include "PlatformBridge.h"
#include "Utils.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"

PlaceholderScene::PlaceholderScene() {
    Utils::loadSprites(this);
    engine::Size window = engine::SceneManager::shared().windowSize();
    auto background = engine::Sprite::createWithSpriteFrameName("background.png");
    // With its corner as the anchor, the picture starts at its position instead of being centred
    // on it.
    background->setAnchorPoint(engine::Point(0, 0));
    addChild(background, -1);
    auto logo = engine::Sprite::createWithSpriteFrameName("lexora_logo.png");
    logo->setPosition(engine::Point(window.width / 2, window.height / 2));
    addChild(logo);
    setBackKeyEnabled(true);
}

void PlaceholderScene::backKeyPressed() { exitApplication(); }
