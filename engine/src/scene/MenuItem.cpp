/*
 * A button that shows one of up to three images according to its state and runs a callback when
 * activated. Each state change goes through updateImages, which leaves just the image chosen by
 * shownImage visible.
 */
#include "engine/MenuItem.h"

#include "engine/Sprite.h"

namespace engine {

MenuItem::MenuItem(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled, Callback callback)
    : normal_(normal), selectedImg_(selected), disabled_(disabled), callback_(std::move(callback)) {
    setAnchorPoint(Point(0.5f, 0.5f));
    // The images fill the item from its lower-left corner. One node may serve
    // as several images (a button whose pressed image is its normal one); it is
    // added once.
    for (Node* image : {normal_.get(), selectedImg_.get(), disabled_.get()}) {
        if (!image || image->parent() == this) continue;
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        addChild(image);
    }
    // The normal image alone sets the size, whatever the size of the others.
    if (normal_) setContentSize(normal_->contentSize());
    updateImages();
}

RefPtr<MenuItem> MenuItem::createWithFrames(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, Callback callback) {
    auto image = [](const std::string& name) -> RefPtr<Node> {
        // A missing image stays null, and shownImage falls back to the normal one.
        if (name.empty()) return nullptr;
        return Sprite::createWithSpriteFrameName(name);
    };
    return create(image(normal), image(selected), image(disabled), std::move(callback));
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    // An item switched on again therefore starts out unpressed.
    if (!enabled) selected_ = false;
    updateImages();
}

void MenuItem::selected() {
    if (!enabled_) return;
    selected_ = true;
    updateImages();
}

void MenuItem::unselected() {
    selected_ = false;
    updateImages();
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item or drop its last other reference; the item and a copy of
    // the callback stay alive until it returns.
    RefPtr<MenuItem> keep(this);
    auto callback = callback_;
    callback(this);
}

Node* MenuItem::shownImage() const {
    if (!enabled_ && disabled_) return disabled_.get();
    if (selected_ && selectedImg_) return selectedImg_.get();
    return normal_.get();
}

void MenuItem::updateImages() {
    Node* shown = shownImage();
    // Comparing nodes rather than roles keeps a node visible that serves as several images.
    for (Node* image : {normal_.get(), selectedImg_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

} // namespace engine
