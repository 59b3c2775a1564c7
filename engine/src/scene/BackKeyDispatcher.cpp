/*
 * Keeps back-key listeners with their owner nodes and passes each press to them in order of
 * arrival, leaving out owners that are not running.
 */
#include "engine/BackKeyDispatcher.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine {

void BackKeyDispatcher::add(BackKeyListener* listener, Node* owner) {
    // Adding a listener again moves it to the end, so it is never called twice.
    remove(listener);
    entries_.push_back({listener, owner});
}

void BackKeyDispatcher::remove(BackKeyListener* listener) {
    std::erase_if(entries_, [listener](const Entry& e) { return e.listener == listener; });
}

bool BackKeyDispatcher::contains(const BackKeyListener* listener) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [listener](const Entry& e) { return e.listener == listener; });
}

void BackKeyDispatcher::press() {
    // Listeners may add or remove entries while called: additions wait for the next press,
    // removals count at once.
    auto snapshot = entries_;
    for (auto& e : snapshot) {
        bool still = std::any_of(entries_.begin(), entries_.end(),
                                 [&](const Entry& x) { return x.listener == e.listener; });
        if (!still || !e.owner->isRunning()) continue;
        RefPtr<Node> keep(e.owner);
        e.listener->backKeyPressed();
    }
}

} // namespace engine
