// A group of menu items with one touch handling. It is served before the
// screens (TouchDispatcher::MENU_PRIORITY) and swallows the touches that land on
// one of its enabled items: the item under the finger is shown selected and is
// activated when the finger lifts on it. A menu switched off (setEnabled(false))
// lets every touch through and leaves its items' own flags and images alone, so
// a popup can silence the menus under it.
//
// Like a layer it is placed by its lower-left corner; the alignments place the
// items in a row or a column centred on the menu's origin.
#pragma once

#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/TouchDispatcher.h"

#include <initializer_list>

namespace engine {

class Menu : public Node, public TouchListener {
  public:
    Menu();
    ~Menu() override;
    static RefPtr<Menu> create(std::initializer_list<RefPtr<MenuItem>> items = {});

    void addChild(Node* child, int z = 0, int tag = INVALID_TAG) override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    bool touchBegan(Touch* touch, Event* event) override;
    void touchMoved(Touch* touch, Event* event) override;
    void touchEnded(Touch* touch, Event* event) override;
    void touchCancelled(Touch* touch, Event* event) override;

    void onExit() override;

  private:
    MenuItem* itemAt(const Touch& touch) const;
    bool visibleInScene() const;

    bool enabled_ = true;
    RefPtr<MenuItem> tracked_;
};

} // namespace engine
