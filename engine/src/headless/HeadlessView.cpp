/*
 * Drives the shared scene manager without a graphics device, on a clock that moves only in
 * advance(). Input goes straight to the dispatchers and the keyboard, with no frame drawn in
 * between.
 */
#include "engine/HeadlessView.h"

#include "engine/AppDelegate.h"
#include "engine/SceneManager.h"

namespace engine {

HeadlessView::HeadlessView(Size frame) {
    setFrameSize(frame);
    View::setShared(this);
    SceneManager& m = SceneManager::shared();
    m.setGraphicsDevice(nullptr);
    // The clock captures this view, so the destructor has to remove it.
    m.setClock([this] { return time_; });
    // A phone keyboard would cover the lower part of the window; headless it is
    // a zero-height strip at the bottom, as on the desktop.
    m.keyboard().setFrame(Rect(0, 0, frame.width, 0));
    m.keyboard().setShowHook(nullptr);
}

HeadlessView::~HeadlessView() {
    SceneManager& m = SceneManager::shared();
    // The reset comes while the clock and the shared view are still in place for whatever is torn
    // down.
    m.reset();
    m.setClock(nullptr);
    // Another view may have registered itself since, and its registration must stay.
    if (View::shared() == this) View::setShared(nullptr);
}

// No loop runs here: it returns right after launching, and frames come from advance().
int HeadlessView::runLoop(AppDelegate& app) {
    return app.applicationDidFinishLaunching() ? 0 : 1;
}

void HeadlessView::advance(float seconds) {
    // Time moves before drawing: from 1.0, advance(0.5) draws a frame whose clock reads 1.5.
    time_ += seconds;
    SceneManager::shared().drawFrame(seconds);
}

void HeadlessView::touchDown(Point p, int id) {
    SceneManager::shared().touchDispatcher().began(id, p);
}
void HeadlessView::touchMove(Point p, int id) {
    SceneManager::shared().touchDispatcher().moved(id, p);
}
void HeadlessView::touchUp(Point p, int id) {
    SceneManager::shared().touchDispatcher().ended(id, p);
}

void HeadlessView::tap(Point p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

void HeadlessView::wheel(Point p, float dy) {
    SceneManager::shared().touchDispatcher().wheel(p, dy);
}

void HeadlessView::pressBack() {
    SceneManager::shared().backKeyDispatcher().press();
}
void HeadlessView::type(const std::string& text) {
    SceneManager::shared().keyboard().insertText(text);
}
void HeadlessView::deleteBackward() {
    SceneManager::shared().keyboard().deleteBackward();
}

} // namespace engine
