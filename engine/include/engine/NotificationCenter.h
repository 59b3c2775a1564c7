// Named notices posted inside the process ("event_come_to_foreground"), heard
// by the observers that registered for the name, in registration order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
  public:
    static NotificationCenter& shared();
    // `observer` identifies the registration for removal.
    void addObserver(const void* observer, const std::string& name, std::function<void()> handler);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers(const void* observer);
    void post(const std::string& name);

  private:
    void sweep();

    struct Entry {
        const void* observer;
        std::string name;
        std::function<void()> handler;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    int posting_ = 0;
};

} // namespace engine
