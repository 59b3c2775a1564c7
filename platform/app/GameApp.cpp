/*
 * Turns the launch and background callbacks into scene manager calls; at launch the view, the art
 * directory and the scale are settled before the main menu is built.
 */
#include "GameApp.h"

#include "common/Resource.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/View.h"
#include "menus/MainScene.h"

GameApp::~GameApp() = default;

bool GameApp::applicationDidFinishLaunching() {
    engine::SceneManager& manager = engine::SceneManager::shared();
    // nativeInit takes a manager that has a view to mean the game is running, so from here on a
    // later call only reloads the graphics.
    manager.attachView(engine::View::shared());
    engine::Size frame = engine::View::shared()->frameSize();
    engine::setResourceDirectory(chooseResource().directory);
    // Resource pixels per window point: the chosen art spans the full width.
    manager.setContentScaleFactor(chooseResource().size.width / frame.width);
    manager.setDisplayStats(false);
    manager.runWithScene(engine::Scene::createWith(MainScene::create()));
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::SceneManager::shared().pause();
}

void GameApp::applicationWillEnterForeground() {
    engine::SceneManager::shared().resume();
}
