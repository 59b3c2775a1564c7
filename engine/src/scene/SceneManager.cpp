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

void SceneManager::attachView(View* view) {
    view_ = view;
}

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
    freshScene_ = true;
}

void SceneManager::replaceScene(RefPtr<Scene> scene) {
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    pending_ = std::move(scene);
}

bool SceneManager::swapPendingScene() {
    if (!pending_) return false;
    RefPtr<Scene> old = running_;
    running_ = std::move(pending_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    touches_.cancelAll();
    running_->onEnter();
    return true;
}

void SceneManager::releaseAtEndOfFrame(RefPtr<Node> node) {
    lateReleases_.push_back(std::move(node));
}

void SceneManager::pause() {
    paused_ = true;
}
void SceneManager::resume() {
    paused_ = false;
}

void SceneManager::forgetNode(const Node* node) {
    if (sharedNode_ == node) sharedNode_ = nullptr;
}

void SceneManager::drawFrame(float dt) {
    // A scene is drawn once before any of its calls or actions run, so a screen
    // that schedules its set-up with no delay shows its first picture (the
    // game screen's logo) while the set-up works.
    bool fresh = swapPendingScene() || freshScene_;
    freshScene_ = false;
    if (!paused_ && !fresh) {
        scheduler_.update(dt);
        actions_.update(dt);
    }
    // The rate shown is the mean over half a second, so the display is readable
    // and its text is rendered twice a second rather than every frame.
    rateFrames_ += 1;
    rateTime_ += dt;
    if (rateTime_ >= 0.5f) {
        fps_ = rateFrames_ / rateTime_;
        rateFrames_ = 0;
        rateTime_ = 0;
    }
    if (device_ && running_) running_->visit(*device_, Transform(), 255);
    if (displayStats_ && device_) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", fps_);
        if (!statsLabel) {
            statsLabel = Label::create(text, "univers_condensed.ttf", 14);
            statsLabel->setAnchorPoint(Point(0, 0));
            statsLabel->setColor(Color3B{255, 255, 0});
        } else {
            statsLabel->setString(text);
        }
        if (device_) statsLabel->visit(*device_, Transform(), 255);
    }
    std::vector<RefPtr<Node>> released;
    released.swap(lateReleases_);
}

void SceneManager::graphicsDeviceLost() {
    ++generation_;
    Texture::dropAllHandles();
}

void SceneManager::setGraphicsDevice(GraphicsDevice* device) {
    device_ = device;
    Texture::reloadMissingHandles();
}

void SceneManager::reloadGraphics() {
    // Handles first: the back end frees its textures with its renderer.
    graphicsDeviceLost();
    if (view_) view_->reloadGraphics();
    Texture::reloadMissingHandles();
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
    // Releasing a node can hand more over for release (a text field gives up its
    // caret when its view goes), so the list is taken out before it is emptied.
    while (!lateReleases_.empty()) {
        std::vector<RefPtr<Node>> released;
        released.swap(lateReleases_);
    }
    touches_.cancelAll();
    paused_ = false;
    freshScene_ = false;
    displayStats_ = false;
    statsLabel.reset();
    sharedNode_ = nullptr;
    contentScale_ = 1;
    view_ = nullptr;
}

} // namespace engine
