// Keeps the running actions of every node and steps them each frame. Actions of
// a node that is not in the running scene wait (they are not stepped).
#pragma once

#include "engine/Action.h"

#include <vector>

namespace engine {

class Node;

class ActionManager {
  public:
    void add(Node* target, RefPtr<Action> action);
    void remove(Action* action);
    void removeAllFor(const Node* target);
    int countFor(const Node* target) const;
    void update(float dt);

  private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
