/*
 * Hosts one screen in a headless view, working on a copy of the game's store, and turns node
 * positions into window coordinates. The constructor prepares the home, view and scale; show then
 * puts up a screen, advance and drag move it on in simulated frames, and the remaining methods
 * measure its nodes. Engine state and LEXORA_HOME are shared by the whole process, so only one
 * twin should exist at a time.
 */
#include "ScreenTwin.h"

#include "EngineReset.h"
#include "common/Resource.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

ScreenTwin::ScreenTwin(engine::Size size, const fs::path& gameHome, const fs::path& twinHome) : size_(size) {
    engine::resetForTests();
    fs::remove_all(twinHome);
    fs::create_directories(twinHome);
    // The store and its journal, as the game left them between two turns.
    std::error_code ec;
    // The prefix test also takes in companion files such as settings.db-journal. If gameHome
    // cannot be read, the loop has no entries and the twin starts with an empty home.
    for (const auto& entry : fs::directory_iterator(gameHome, ec))
        if (entry.path().filename().string().rfind("settings.db", 0) == 0)
            fs::copy_file(entry.path(), twinHome / entry.path().filename(), ec);
    setenv("LEXORA_HOME", twinHome.c_str(), 1);
    engine::setLogSink([](const char*, const char*) {});
    view_ = std::make_unique<engine::HeadlessView>(size);
    engine::SceneManager& manager = engine::SceneManager::shared();
    manager.attachView(view_.get());
    // What the game's launch does with a window of this size.
    tagResource resource = chooseResource();
    engine::setResourceDirectory(resource.directory);
    // A resource 2048 wide in a window 1024 wide gives a factor of 2.
    manager.setContentScaleFactor(resource.size.width / size.width);
}

ScreenTwin::~ScreenTwin() {
    engine::resetForTests();
    screen_.reset();
    // Released last, because the scene manager was given only a bare pointer to the view.
    view_.reset();
    unsetenv("LEXORA_HOME");
}

void ScreenTwin::show(const std::function<engine::RefPtr<engine::Layer>()>& make, float seconds) {
    screen_ = make();
    engine::SceneManager::shared().replaceScene(engine::Scene::createWith(screen_));
    advance(seconds);
}

void ScreenTwin::advance(float seconds) {
    // A step of zero comes first, then steps of at most 1/60: 0.04 runs as two full steps and one
    // of about 0.0067.
    view_->advance(0);
    while (seconds > 0) {
        float step = std::min(seconds, 1.0f / 60);
        view_->advance(step);
        seconds -= step;
    }
}

void ScreenTwin::drag(WindowPoint from, WindowPoint to, int steps) {
    // Window y grows downwards and engine y upwards: in a window 960 high, 930 becomes 30.
    auto at = [this](float x, float y) { return engine::Point(x, size_.height - y); };
    view_->touchDown(at(float(from.x), float(from.y)));
    view_->advance(1.0f / 60);
    // Starts at 1 because the touch is already down at from; the last step lands exactly on to.
    for (int i = 1; i <= steps; ++i) {
        view_->touchMove(
            at(float(from.x + (to.x - from.x) * i / steps), float(from.y + (to.y - from.y) * i / steps)));
        view_->advance(1.0f / 60);
    }
    view_->touchUp(at(float(to.x), float(to.y)));
    advance(0.5f);
}

WindowPoint ScreenTwin::pointOf(const engine::Node* node, engine::Point local) const {
    engine::Point p = node->convertToWorldSpace(local);
    return {int(p.x + 0.5f), int(size_.height - p.y + 0.5f)};
}

WindowPoint ScreenTwin::centreOf(const engine::Node* node) const {
    engine::Size s = node->contentSize();
    return pointOf(node, engine::Point(s.width / 2, s.height / 2));
}

PixelRect ScreenTwin::rectOf(const engine::Node* node, float inset) const {
    engine::Size s = node->contentSize();
    // With y upwards, this is the upper left corner and b the lower right. An inset of 0.25 on a
    // width of 80 keeps 20 to 60.
    WindowPoint a = pointOf(node, engine::Point(s.width * inset, s.height * (1 - inset)));
    WindowPoint b = pointOf(node, engine::Point(s.width * (1 - inset), s.height * inset));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

PixelRect ScreenTwin::rectOfTree(const engine::Node* node) const {
    PixelRect r = rectOf(node);
    // Nodes without area are left out of the union; if the root has none, the first child
    // rectangle with area replaces it.
    bool any = r.width > 0 && r.height > 0;
    for (const auto& child : node->children()) {
        PixelRect c = rectOfTree(child.get());
        if (c.width <= 0 || c.height <= 0) continue;
        if (!any) {
            r = c;
            any = true;
            continue;
        }
        // The far edges are worked out before r.x and r.y change: x 10 width 20 joined with x 5
        // width 10 ends at 30, giving x 5 width 25.
        int x1 = std::max(r.x + r.width, c.x + c.width), y1 = std::max(r.y + r.height, c.y + c.height);
        r.x = std::min(r.x, c.x);
        r.y = std::min(r.y, c.y);
        r.width = x1 - r.x;
        r.height = y1 - r.y;
    }
    return r;
}
