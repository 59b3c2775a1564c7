// A button: a normal, a selected (pressed) and a disabled image, each any node
// (a sprite, a colour layer), an enabled flag and a call-back. The item's size is
// its normal image's. A disabled item shows its disabled image (the normal one
// when it has none) and ignores touches.
#pragma once

#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem*)>;

    MenuItem(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled, Callback callback);
    static RefPtr<MenuItem> create(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled,
                                   Callback callback) {
        return make<MenuItem>(normal, selected, disabled, std::move(callback));
    }
    // Images by sprite-frame name; an empty name means no such image.
    static RefPtr<MenuItem> createWithFrames(const std::string& normal, const std::string& selected,
                                             const std::string& disabled, Callback callback);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void selected();
    void unselected();
    // Runs the call-back if enabled.
    void activate();
    void setCallback(Callback cb) { callback_ = std::move(cb); }

    Node* normalImage() const { return normal_.get(); }
    Node* selectedImage() const { return selectedImg_.get(); }
    Node* disabledImage() const { return disabled_.get(); }
    // The image shown now.
    Node* shownImage() const;
    // The item's area in its parent's space (its bounding box).
    Rect rect() const { return boundingBox(); }

  private:
    void updateImages();

    RefPtr<Node> normal_, selectedImg_, disabled_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
