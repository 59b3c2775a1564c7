/*
 * Turns touches into presses of menu items. A touch that begins on an item highlights it, moves
 * carry the highlight along, and lifting on the highlighted item activates it. tracked_ holds the
 * highlighted item between these calls and is empty when the finger is on none.
 */
#include "engine/Menu.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace engine {

Menu::Menu() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(SceneManager::shared().windowSize());
    SceneManager::shared().touchDispatcher().add(this, this, TouchDispatcher::MENU_PRIORITY, true);
}

Menu::~Menu() {
    SceneManager::shared().touchDispatcher().remove(this);
}

RefPtr<Menu> Menu::create(std::initializer_list<RefPtr<MenuItem>> items) {
    auto menu = make<Menu>();
    for (auto& item : items)
        menu->addChild(item.get());
    return menu;
}

void Menu::addChild(Node* child, int z, int tag) {
    // itemAt casts children to MenuItem unchecked and relies on this test; a null child is refused
    // here too.
    if (!dynamic_cast<MenuItem*>(child)) {
        log("Menu", "refused a child that is not a menu item");
        return;
    }
    Node::addChild(child, z, tag);
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A touch in progress loses its highlight, and touchEnded then finds nothing to press.
    if (!enabled && tracked_) {
        tracked_->unselected();
        tracked_.reset();
    }
}

bool Menu::visibleInScene() const {
    // A hidden ancestor hides the menu as well, so the whole chain up to the root must be visible.
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(const Touch& touch) const {
    Point p = convertTouchToNodeSpace(touch);
    // The topmost item wins where items overlap: children are in drawing order.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = static_cast<MenuItem*>(it->get());
        if (item->isVisible() && item->isEnabled() && item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch, Event*) {
    // While one item is tracked, a second finger is refused.
    if (!enabled_ || tracked_ || !visibleInScene()) return false;
    MenuItem* item = itemAt(*touch);
    if (!item) return false;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch, Event*) {
    // Switched off during the touch, the menu lights no item up again.
    if (!enabled_) return;
    MenuItem* item = itemAt(*touch);
    if (item == tracked_.get()) return;
    // The finger slid to another item (or off every item): follow it.
    if (tracked_) tracked_->unselected();
    tracked_ = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch* touch, Event*) {
    // The local reference keeps the item alive through its callback, and tracked_ is already clear
    // if that callback comes back to this menu.
    RefPtr<MenuItem> item = tracked_;
    tracked_.reset();
    if (!item) return;
    item->unselected();
    // Only a finger that lifts on the item presses it, and a menu switched off
    // during the touch presses nothing.
    if (enabled_ && itemAt(*touch) == item.get()) item->activate();
}

void Menu::touchCancelled(Touch*, Event*) {
    if (tracked_) tracked_->unselected();
    tracked_.reset();
}

void Menu::onExit() {
    Node::onExit();
    // A menu that leaves the scene in mid-touch must not come back with an item still lit.
    if (tracked_) tracked_->unselected();
    tracked_.reset();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at -padding cancels the one padding too many. Two items of height 40 with padding
    // 10 make 90, and their positions are 25 and -25, centred on the menu's origin.
    float height = -padding;
    for (auto& child : children())
        height += child->contentSize().height * child->scaleY() + padding;
    float y = height / 2;
    for (auto& child : children()) {
        float h = child->contentSize().height * child->scaleY();
        child->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // Widths 100 and 50 with padding 10 make 160: the first item sits at -30, the second at 55.
    float width = -padding;
    for (auto& child : children())
        width += child->contentSize().width * child->scaleX() + padding;
    float x = -width / 2;
    for (auto& child : children()) {
        float w = child->contentSize().width * child->scaleX();
        child->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

} // namespace engine
