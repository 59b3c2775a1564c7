/*
 * A window-sized node that can register itself for touches, the back key and keyboard notices. The
 * shared dispatchers hold the registrations, so the enabled queries ask them instead of keeping
 * flags here.
 */
#include "engine/Layer.h"

#include "engine/SceneManager.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(SceneManager::shared().windowSize());
}

Layer::~Layer() {
    SceneManager& m = SceneManager::shared();
    // The dispatchers would otherwise go on calling a destroyed layer.
    m.touchDispatcher().remove(this);
    m.backKeyDispatcher().remove(this);
    m.keyboard().removeListener(this);
}

void Layer::registerForTouches(int priority, bool swallows) {
    SceneManager::shared().touchDispatcher().add(this, this, priority, swallows);
}

void Layer::unregisterTouches() {
    SceneManager::shared().touchDispatcher().remove(this);
}

bool Layer::isTouchEnabled() const {
    return SceneManager::shared().touchDispatcher().contains(this);
}

void Layer::setBackKeyEnabled(bool enabled) {
    auto& d = SceneManager::shared().backKeyDispatcher();
    // The layer is both listener and owner, so a press passes it over while it is not running.
    if (enabled)
        d.add(this, this);
    else
        d.remove(this);
}

bool Layer::isBackKeyEnabled() const {
    return SceneManager::shared().backKeyDispatcher().contains(this);
}

void Layer::setKeyboardNoticesEnabled(bool enabled) {
    auto& k = SceneManager::shared().keyboard();
    if (enabled)
        k.addListener(this);
    else
        k.removeListener(this);
}

} // namespace engine
