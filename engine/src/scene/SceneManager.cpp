#include "engine/SceneManager.h"

#include "engine/GraphicsDevice.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/View.h"

#include <cstdio>

namespace engine {

namespace {
RefPtr<Label> statsLabel;
}

SceneManager& SceneManager::shared() {
    // Never destroyed: nodes that outlive main (statics of tests) still reach it.
    static SceneManager* manager = new SceneManager;
    return *manager;
}

void SceneManager::attachView(View* view) { view_ = view; }

Size SceneManager::windowSize() const {
    if (view_) return view_->frameSize();
    if (View* v = View::shared()) return v->frameSize();
    return {};
}

void SceneManager::runWithScene(RefPtr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    if (running_) running_->onEnter();
}

void SceneManager::replaceScene(RefPtr<Scene> scene) {
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    pending_ = std::move(scene);
}

void SceneManager::swapPendingScene() {
    if (!pending_) return;
    RefPtr<Scene> old = running_;
    running_ = std::move(pending_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    touches_.cancelAll();
    running_->onEnter();
}

void SceneManager::pause() { paused_ = true; }
void SceneManager::resume() { paused_ = false; }

void SceneManager::forgetNode(const Node* node) {
    if (sharedNode_ == node) sharedNode_ = nullptr;
}

void SceneManager::drawFrame(float dt) {
    swapPendingScene();
    if (!paused_) {
        scheduler_.update(dt);
        actions_.update(dt);
        // A call-back of this frame may have replaced the scene: show the new one.
        swapPendingScene();
    }
    ++frames_;
    if (dt > 0) fps_ = 1 / dt;
    if (!device_) return;
    if (running_) running_->visit(*device_, Transform(), 255);
    if (displayStats_) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", fps_);
        if (!statsLabel) {
            statsLabel = Label::create(text, "univers_condensed.ttf", 14);
            statsLabel->setAnchorPoint(Point(0, 0));
            statsLabel->setColor(Color3B{255, 255, 0});
        } else {
            statsLabel->setString(text);
        }
        statsLabel->visit(*device_, Transform(), 255);
    }
}

void SceneManager::graphicsDeviceLost() {
    ++generation_;
    Texture::dropAllHandles();
}

void SceneManager::reloadGraphics() {
    // Handles first: the back end frees its textures with its renderer.
    graphicsDeviceLost();
    if (view_) view_->reloadGraphics();
    Texture::reloadAll();
    NotificationCenter::shared().post("event_come_to_foreground");
}

void SceneManager::reset() {
    RefPtr<Scene> old = running_;
    running_.reset();
    pending_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    old.reset();
    touches_.cancelAll();
    paused_ = false;
    displayStats_ = false;
    statsLabel.reset();
    sharedNode_ = nullptr;
    contentScale_ = 1;
    view_ = nullptr;
}

} // namespace engine
