/*
 * Runs one-shot delayed calls on behalf of nodes. Entries wait in one list while update counts
 * their delays down; an entry whose target is not running keeps its remaining time until it runs
 * again.
 */
#include "engine/Scheduler.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine {

int Scheduler::scheduleOnce(Node* target, std::function<void()> call, float delay) {
    int id = nextId_++;
    entries_.push_back({id, target, std::move(call), delay < 0 ? 0 : delay});
    return id;
}

void Scheduler::cancel(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void Scheduler::cancelAllFor(const Node* target) {
    std::erase_if(entries_, [target](const Entry& e) { return e.target == target; });
}

int Scheduler::countFor(const Node* target) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [target](const Entry& e) { return e.target == target; }));
}

void Scheduler::update(float dt) {
    // Calls scheduled while this frame runs start counting on the next frame.
    std::vector<int> ids;
    for (auto& e : entries_)
        if (e.target->isRunning()) ids.push_back(e.id);
    for (int id : ids) {
        // Looked up again by id, since an earlier call in this pass may have cancelled this entry
        // or grown the list.
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) continue;
        it->remaining -= dt;
        if (it->remaining > 1e-6f) continue; // tolerance for summed frame steps
        RefPtr<Node> keep(it->target);
        // Taken out of the list before it runs, so the call can schedule or cancel freely; keep
        // holds the node until it returns.
        std::function<void()> call = std::move(it->call);
        entries_.erase(it);
        call();
    }
}

} // namespace engine
