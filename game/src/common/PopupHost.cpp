/*
 * Shows one popup at a time over a screen, with a dimming layer beneath it, and keeps the screen's
 * state variable in step through a pointer. open() may be called again while a popup is showing:
 * the layer stays and the popup is exchanged. close() takes both away, sets the state and enables
 * the menus again.
 */
#include "common/PopupHost.h"

#include "engine/Assert.h"
#include "engine/SceneManager.h"

PopupHost::PopupHost(Screen screen) : screen_(std::move(screen)) {
    LEXORA_ASSERT(screen_.node && screen_.state);
}

void PopupHost::open(engine::RefPtr<engine::Node> popup, Opening how) {
    const int dimmingDepth = how.dimmingDepth.value_or(screen_.dimmingDepth);
    if (!dimming_) {
        engine::Size window = engine::SceneManager::shared().windowSize();
        dimming_ = engine::ColorLayer::create(engine::Color4B{0, 0, 0, screen_.dimmingOpacity}, window.width,
                                              window.height);
        dimming_->setPosition(engine::Point(0, 0));
        screen_.node->addChild(dimming_, dimmingDepth);
    } else if (dimming_->parent() == screen_.node) {
        // One popup taking another's place (the end of the game under the score
        // details): the same layer, at the new popup's depth.
        screen_.node->reorderChild(dimming_, dimmingDepth);
    }
    // Opening the popup already held keeps it where it is and refreshes the state and the back
    // call-back.
    if (popup != popup_) removePopup();
    popup_ = std::move(popup);
    // A popup that already has a parent is not added, and popupAdded_ stays false for it, so
    // removePopup later leaves it in place.
    if (popup_ && !popup_->parent()) {
        screen_.node->addChild(popup_, how.popupDepth.value_or(screen_.popupDepth));
        popupAdded_ = true;
    }
    open_ = true;
    onBack_ = std::move(how.onBack);
    *screen_.state = how.state;
    if (how.silenceMenus && screen_.setMenusEnabled) screen_.setMenusEnabled(false);
}

void PopupHost::close(std::optional<int> stateAfter) {
    removePopup();
    if (dimming_) {
        engine::SceneManager::shared().releaseAtEndOfFrame(dimming_);
        dimming_->removeFromParent();
        dimming_.reset();
    }
    open_ = false;
    onBack_ = nullptr;
    *screen_.state = stateAfter.value_or(screen_.normalState);
    if (screen_.setMenusEnabled) screen_.setMenusEnabled(true);
}

bool PopupHost::backKeyPressed() {
    if (!open_) return false;
    // Copied first: the call-back usually closes the popup, which forgets it.
    if (auto back = onBack_) back();
    return true;
}

// Closes before acting, so the action may open another popup; in the other order close() would
// remove the new one. The function holds a bare `this`, so the host must outlive it.
std::function<void()> PopupHost::closingThen(std::function<void()> action) {
    return [this, action = std::move(action)] {
        close();
        if (action) action();
    };
}

void PopupHost::removePopup() {
    if (popup_ && popupAdded_) {
        engine::SceneManager::shared().releaseAtEndOfFrame(popup_);
        popup_->removeFromParent();
    }
    popup_.reset();
    popupAdded_ = false;
}
