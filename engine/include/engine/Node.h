// The scene graph's node: a rectangle of content placed in its parent by an
// anchor point, a position and a scale, with children drawn in z-order.
//
// Children with equal z keep the order in which they were added (or last
// reordered). A node is "running" while it belongs to the running scene; only
// running nodes receive frames of their actions and scheduled calls, which is why
// a screen may schedule its set-up before it is shown.
//
// Removal "with clean-up" also stops the node's actions and cancels its
// scheduled calls, for it and all its descendants; removal without clean-up keeps
// them, for a node that is about to be added elsewhere (a tile dragged from the
// rack onto the board).
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class GraphicsDevice;
class Touch;

class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    Node();
    ~Node() override;
    static RefPtr<Node> create() { return make<Node>(); }

    // Children.
    virtual void addChild(Node* child, int z = 0, int tag = INVALID_TAG);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int z);
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }

    int zOrder() const { return z_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Placement.
    Point position() const { return position_; }
    virtual void setPosition(Point p) { position_ = p; }
    Point anchorPoint() const { return anchor_; }
    void setAnchorPoint(Point a) { anchor_ = a; }
    // Layers and menus are placed by their lower-left corner whatever their anchor.
    bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The single scale of a node scaled evenly (scaleX when they differ).
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }

    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Own opacity 0..255; what is drawn is the product along the parent chain, so
    // fading a popup fades everything on it.
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t displayedOpacity() const;

    // Free text carried for the game (a tile's letter).
    const std::string& userData() const { return userData_; }
    void setUserData(std::string data) { userData_ = std::move(data); }

    // Geometry.
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Rect boundingBox() const; // in the parent's space
    Point convertToNodeSpace(Point worldPoint) const;
    Point convertToWorldSpace(Point nodePoint) const;
    Point convertTouchToNodeSpace(const Touch& touch) const;

    // Actions and one-shot calls, run by the scene manager's clock.
    Action* runAction(RefPtr<Action> action);
    void stopAction(Action* action);
    void stopAllActions();
    int numberOfRunningActions() const;
    int scheduleOnce(std::function<void()> call, float delay);
    void unschedule(int callId);
    void unscheduleAllCallbacks();

    // Life in the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and calls of this node and its whole subtree.
    virtual void cleanup();

    // Drawing, called by the scene manager for visible nodes; `world` maps the
    // node's space to the window, `alpha` is the displayed opacity.
    virtual void draw(GraphicsDevice& device, const Transform& world, uint8_t alpha);
    void visit(GraphicsDevice& device, const Transform& parentWorld, uint8_t parentAlpha);

  private:
    void insertSorted(RefPtr<Node> child);
    void detachChild(size_t index, bool cleanup);

    std::vector<RefPtr<Node>> children_;
    Node* parent_ = nullptr;
    int z_ = 0;
    int tag_ = INVALID_TAG;
    unsigned long arrival_ = 0;
    Point position_;
    Point anchor_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    Size contentSize_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    std::string userData_;
    bool running_ = false;
};

} // namespace engine
