// Single-touch dispatch. Listeners are served in order of priority (lower
// first; equal priorities in the order they registered). A listener claims a
// touch by answering true when it begins and then receives its moves and its
// end; a swallowing listener that claims a touch hides it from the listeners
// after it. Menus register at MENU_PRIORITY so they are served before the
// screens, which register at 0.
//
// A listener is served only while its node is in the running scene, so a
// screen that has been replaced no longer sees touches even before it dies.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Node;

class TouchListener {
  public:
    virtual ~TouchListener() = default;
    virtual bool touchBegan(Touch* touch, Event* event) = 0;
    virtual void touchMoved(Touch*, Event*) {}
    virtual void touchEnded(Touch*, Event*) {}
    virtual void touchCancelled(Touch* touch, Event* event) { touchEnded(touch, event); }
    // The desktop's scroll wheel over `location` (window points, y up): `dy`
    // points, positive to move the content down as a finger moving down would.
    // True when the listener scrolled something.
    virtual bool wheelScrolled(Point, float) { return false; }
};

class TouchDispatcher {
  public:
    static constexpr int MENU_PRIORITY = -128;

    // `owner` is the node whose presence in the running scene enables the listener.
    void add(TouchListener* listener, Node* owner, int priority, bool swallows);
    void remove(TouchListener* listener);
    bool contains(const TouchListener* listener) const;

    // Entry points of the back ends; locations in window points, y up.
    void began(int id, Point location);
    void moved(int id, Point location);
    void ended(int id, Point location);
    void cancelled(int id);
    // The scroll wheel: offered in order of priority until a listener uses it.
    void wheel(Point location, float dy);
    // Ends every touch in progress (the window lost the pointer).
    void cancelAll();

  private:
    struct Entry {
        TouchListener* listener;
        Node* owner;
        int priority;
        bool swallows;
        unsigned long order;
        std::vector<int> claimed; // ids of the touches this listener follows
    };
    // A listener as it stood when a dispatch began: listeners may register or
    // leave while they are served, so each is looked up again before its call.
    using Served = std::pair<TouchListener*, unsigned long>;
    std::vector<Served> snapshot(int claimedBy = -1) const;
    Entry* entryFor(const Served& served);
    Touch* find(int id);
    void forward(int id, Point location, int phase);

    std::vector<Entry> entries_;
    // Owned one by one: listeners keep the Touch* while others begin and end.
    std::vector<std::unique_ptr<Touch>> touches_;
    unsigned long nextOrder_ = 0;
};

} // namespace engine
