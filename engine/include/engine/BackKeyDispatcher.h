// The Back key: Escape on the desktop keyboard, or the keyboard's own back key.
// Every listener whose node is in the running scene hears it, in the order the
// listeners registered.
#pragma once

#include <vector>

namespace engine {

class Node;

class BackKeyListener {
  public:
    virtual ~BackKeyListener() = default;
    virtual void backKeyPressed() = 0;
};

class BackKeyDispatcher {
  public:
    void add(BackKeyListener* listener, Node* owner);
    void remove(BackKeyListener* listener);
    bool contains(const BackKeyListener* listener) const;
    void press();

  private:
    struct Entry {
        BackKeyListener* listener;
        Node* owner;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
