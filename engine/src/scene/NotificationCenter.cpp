#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name,
                                     std::function<void()> handler) {
    entries_.push_back({observer, name, std::move(handler)});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    for (auto& e : entries_)
        if (e.observer == observer && e.name == name) e.removed = true;
    sweep();
}

void NotificationCenter::removeAllObservers(const void* observer) {
    for (auto& e : entries_)
        if (e.observer == observer) e.removed = true;
    sweep();
}

void NotificationCenter::sweep() {
    // At once unless a notice is being delivered: a handler may hold on to what
    // its observer owns (a screen), which must not outlive the observer's leave.
    if (posting_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void NotificationCenter::post(const std::string& name) {
    // Handlers may add or remove observers; removals are marked and swept after.
    ++posting_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].name != name) continue;
        auto handler = entries_[i].handler;
        handler();
    }
    --posting_;
    sweep();
}

} // namespace engine
