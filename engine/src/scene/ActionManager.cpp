#include "engine/ActionManager.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::add(Node* target, RefPtr<Action> action) {
    action->start(target);
    entries_.push_back({target, std::move(action)});
}

void ActionManager::remove(Action* action) {
    std::erase_if(entries_, [action](const Entry& e) {
        if (e.action.get() != action) return false;
        e.action->stop();
        return true;
    });
}

void ActionManager::removeAllFor(const Node* target) {
    std::erase_if(entries_, [target](const Entry& e) {
        if (e.target != target) return false;
        e.action->stop();
        return true;
    });
}

int ActionManager::countFor(const Node* target) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [target](const Entry& e) { return e.target == target; }));
}

void ActionManager::update(float dt) {
    // Step a snapshot: actions started during this frame wait for the next one,
    // and an action stopped by an earlier call-back of this frame is skipped
    // (every way out of the list, its node's death included, marks it done).
    std::vector<std::pair<RefPtr<Node>, RefPtr<Action>>> batch;
    batch.reserve(entries_.size());
    for (auto& e : entries_)
        if (e.target->isRunning()) batch.emplace_back(e.target, e.action);
    for (auto& [node, action] : batch) {
        if (action->isDone()) continue;
        action->step(dt);
        if (action->isDone()) remove(action.get());
    }
}

} // namespace engine
