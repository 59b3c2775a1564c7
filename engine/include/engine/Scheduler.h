// One-shot calls after a delay, owned by a node. A call with delay 0 runs on the
// next frame, never inside the code that scheduled it. Like actions, a call waits
// while its node is not in the running scene.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class Node;

class Scheduler {
  public:
    int scheduleOnce(Node* target, std::function<void()> call, float delay);
    void cancel(int id);
    void cancelAllFor(const Node* target);
    int countFor(const Node* target) const;
    void update(float dt);

  private:
    struct Entry {
        int id;
        Node* target;
        std::function<void()> call;
        float remaining;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

} // namespace engine
