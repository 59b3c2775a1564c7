/*
 * Delivers touches and wheel turns to listeners, lowest priority number first. In began, listeners
 * claim a touch; its moves and its end or cancellation then go only to those claimants. Each
 * delivery walks a snapshot and looks every entry up again, because a listener may add or remove
 * listeners while it is being called.
 */
#include "engine/TouchDispatcher.h"

#include "engine/Node.h"
#include "engine/SceneManager.h"

#include <algorithm>

namespace engine {

namespace {
enum Phase { MOVED, ENDED, CANCELLED };
}

void TouchDispatcher::add(TouchListener* listener, Node* owner, int priority, bool swallows) {
    // A listener has at most one entry; adding it again drops its claims and gives it a new order
    // number.
    remove(listener);
    Entry entry{listener, owner, priority, swallows, nextOrder_++, {}};
    // Equal priorities keep the order of registration: a new 0 added to 0, 0, 5 goes in third
    // place.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    entries_.insert(at, std::move(entry));
}

void TouchDispatcher::remove(TouchListener* listener) {
    std::erase_if(entries_, [listener](const Entry& e) { return e.listener == listener; });
}

bool TouchDispatcher::contains(const TouchListener* listener) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [listener](const Entry& e) { return e.listener == listener; });
}

std::vector<TouchDispatcher::Served> TouchDispatcher::snapshot(int claimedBy) const {
    std::vector<Served> order;
    for (const Entry& e : entries_)
        if (claimedBy < 0 || std::find(e.claimed.begin(), e.claimed.end(), claimedBy) != e.claimed.end())
            order.emplace_back(e.listener, e.order);
    return order;
}

TouchDispatcher::Entry* TouchDispatcher::entryFor(const Served& served) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // The order number tells this registration from a later one, so a listener removed and
        // added again during a delivery is not served under its old entry.
        return e.listener == served.first && e.order == served.second;
    });
    return it == entries_.end() ? nullptr : &*it;
}

Touch* TouchDispatcher::find(int id) {
    for (auto& t : touches_)
        if (t->id() == id) return t.get();
    return nullptr;
}

void TouchDispatcher::began(int id, Point location) {
    if (find(id)) return; // a second "down" for the same finger
    // Held by pointer, so the Touch given to listeners stays at its address when touches_ grows
    // during a call.
    touches_.push_back(std::make_unique<Touch>(id, location, SceneManager::shared().windowSize().height));
    Touch* touch = touches_.back().get();
    Event event;
    for (const Served& served : snapshot()) {
        Entry* entry = entryFor(served);
        if (!entry || !entry->owner->isRunning()) continue;
        RefPtr<Node> keep(entry->owner);
        // Copied before the call, which may change entries_ and leave the entry pointer dangling.
        bool swallows = entry->swallows;
        // A listener that returns false makes no claim and does not swallow, so the next one is
        // asked.
        if (!served.first->touchBegan(touch, &event)) continue;
        // The call may have registered or removed listeners: find the entry again.
        if ((entry = entryFor(served))) entry->claimed.push_back(id);
        if (swallows) break;
    }
}

void TouchDispatcher::forward(int id, Point location, int phase) {
    Touch* touch = find(id);
    if (!touch) return;
    // A cancelled touch comes with an empty Point, so it keeps its last real location.
    if (phase != CANCELLED) touch->moveTo(location);
    Event event;
    for (const Served& served : snapshot(id)) {
        Entry* entry = entryFor(served);
        if (!entry) continue;
        RefPtr<Node> keep(entry->owner);
        bool swallows = entry->swallows;
        // The claim ends before the call, while entry is still valid, and before the running
        // check, so a listener whose node has left loses it too.
        if (phase != MOVED) std::erase(entry->claimed, id);
        // A listener whose node has left the scene (a closed popup, a replaced
        // screen) hears no more of the touch.
        if (!entry->owner->isRunning()) continue;
        TouchListener* listener = served.first;
        if (phase == MOVED)
            listener->touchMoved(touch, &event);
        else if (phase == ENDED)
            listener->touchEnded(touch, &event);
        else
            listener->touchCancelled(touch, &event);
        if (swallows) break;
    }
    if (phase != MOVED) {
        // Erased only after the loop, as the listeners are handed this Touch.
        std::erase_if(touches_, [id](const std::unique_ptr<Touch>& t) { return t->id() == id; });
    }
}

void TouchDispatcher::moved(int id, Point location) {
    forward(id, location, MOVED);
}
void TouchDispatcher::ended(int id, Point location) {
    forward(id, location, ENDED);
}
void TouchDispatcher::cancelled(int id) {
    forward(id, Point(), CANCELLED);
}

// A wheel turn claims nothing; the first listener that returns true ends the delivery.
void TouchDispatcher::wheel(Point location, float dy) {
    for (const Served& served : snapshot()) {
        Entry* entry = entryFor(served);
        if (!entry || !entry->owner->isRunning()) continue;
        RefPtr<Node> keep(entry->owner);
        if (served.first->wheelScrolled(location, dy)) return;
    }
}

void TouchDispatcher::cancelAll() {
    // The ids are copied first, since cancelled() erases from touches_.
    std::vector<int> ids;
    for (auto& t : touches_)
        ids.push_back(t->id());
    for (int id : ids)
        cancelled(id);
}

} // namespace engine
