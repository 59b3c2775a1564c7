/*
 * The scene tree: nodes own their children, place them relative to themselves and draw them in
 * order of z. Entering, leaving and cleanup spread from a node down to its descendants, while
 * visit carries the transform and opacity from parent to child. Actions and delayed calls live in
 * the shared managers under the node's address, so cleanup and the destructor must withdraw them
 * there.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/Assert.h"
#include "engine/GraphicsDevice.h"
#include "engine/SceneManager.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

namespace {
// Equal z keeps the order of arrival; a counter shared by all nodes gives it.
unsigned long arrivalCounter = 0;
} // namespace

Node::Node() = default;

Node::~Node() {
    SceneManager& manager = SceneManager::shared();
    manager.actionManager().removeAllFor(this);
    manager.scheduler().cancelAllFor(this);
    manager.forgetNode(this);
    // Others may still hold a child, whose plain parent pointer would otherwise dangle.
    for (auto& child : children_)
        child->parent_ = nullptr;
}

void Node::insertSorted(RefPtr<Node> child) {
    // children_ stays sorted by z, then arrival. With z values 0, 0, 5, a new child of z 0 goes in
    // third place, before the 5.
    auto at = std::upper_bound(children_.begin(), children_.end(), child,
                               [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
                                   return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
                               });
    children_.insert(at, std::move(child));
}

void Node::addChild(Node* child, int z, int tag) {
    LEXORA_ASSERT(child != nullptr);
    // A child must leave its old parent before it is added to another.
    LEXORA_ASSERT(child->parent_ == nullptr);
    LEXORA_ASSERT(child != this);
    child->z_ = z;
    // Without a tag given, the child keeps the one it has.
    if (tag != INVALID_TAG) child->tag_ = tag;
    child->arrival_ = ++arrivalCounter;
    child->parent_ = this;
    RefPtr<Node> keep(child);
    insertSorted(keep);
    // Entered only once it is in the list with its parent set; keep holds it in case its entry
    // code removes it again.
    if (running_) child->onEnter();
}

// The child exits and is cleaned up while it still has its parent. Its reference then goes to the
// scene manager instead of being dropped here, so a child may be removed from within its own code.
void Node::detachChild(size_t index, bool cleanupChild) {
    RefPtr<Node> child = children_[index];
    if (child->running_) child->onExit();
    // Without cleanup the child keeps its actions and delayed calls, for a caller that means to
    // add it again.
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<long>(index));
    SceneManager::shared().releaseAtEndOfFrame(std::move(child));
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanupChild);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    removeChild(getChildByTag(tag), cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    // Detach from the back so indices stay valid even if a child's exit code
    // touches its siblings.
    while (!children_.empty())
        detachChild(children_.size() - 1, cleanupChildren);
}

// The child goes behind its equals, even if z is unchanged: the fresh arrival number makes it the
// last drawn among them. It neither exits nor enters.
void Node::reorderChild(Node* child, int z) {
    LEXORA_ASSERT(child != nullptr && child->parent_ == this);
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    RefPtr<Node> keep = *it;
    children_.erase(it);
    keep->z_ = z;
    keep->arrival_ = ++arrivalCounter;
    insertSorted(keep);
}

// Looks at direct children only; of several with the same tag, the first in drawing order is
// returned.
Node* Node::getChildByTag(int tag) const {
    for (auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

uint8_t Node::displayedOpacity() const {
    unsigned alpha = opacity_;
    for (const Node* p = parent_; p; p = p->parent_)
        alpha = alpha * p->opacity_ / 255;
    return static_cast<uint8_t>(alpha);
}

Transform Node::nodeToParentTransform() const {
    // With width 100, anchor 0.5, scale 2 and position 200, tx is 200 - 50 * 2 = 100, so the
    // content spans 100 to 300 and its middle stays at 200.
    Point anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    Transform t;
    t.sx = scaleX_;
    t.sy = scaleY_;
    // The anchor is the point of the content that sits at the position and
    // around which the node scales; layers and menus put their origin there.
    if (ignoreAnchor_) {
        t.tx = position_.x;
        t.ty = position_.y;
    } else {
        t.tx = position_.x - anchorInPoints.x * scaleX_;
        t.ty = position_.y - anchorInPoints.y * scaleY_;
    }
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Going upwards, each parent's transform is combined on the outside of what has been gathered
    // so far.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform().combine(t);
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Point Node::convertToNodeSpace(Point worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Point Node::convertToWorldSpace(Point nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.location());
}

Action* Node::runAction(RefPtr<Action> action) {
    LEXORA_ASSERT(action);
    // Taken before the move empties action. The returned pointer does not own the action.
    Action* raw = action.get();
    SceneManager::shared().actionManager().add(this, std::move(action));
    return raw;
}

void Node::stopAction(Action* action) {
    SceneManager::shared().actionManager().remove(action);
}

void Node::stopAllActions() {
    SceneManager::shared().actionManager().removeAllFor(this);
}

int Node::numberOfRunningActions() const {
    return SceneManager::shared().actionManager().countFor(this);
}

int Node::scheduleOnce(std::function<void()> call, float delay) {
    // Filed under this node, so cleanup cancels the call; the returned id cancels it alone through
    // unschedule.
    return SceneManager::shared().scheduler().scheduleOnce(this, std::move(call), delay);
}

void Node::unschedule(int callId) {
    SceneManager::shared().scheduler().cancel(callId);
}

void Node::unscheduleAllCallbacks() {
    SceneManager::shared().scheduler().cancelAllFor(this);
}

void Node::onEnter() {
    running_ = true;
    // Copy: a child's entry code may add or remove siblings.
    auto kids = children_;
    // Passes over children that a sibling's entry code has removed or that have already entered.
    for (auto& child : kids)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    running_ = false;
    auto kids = children_;
    for (auto& child : kids)
        if (child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    auto kids = children_;
    for (auto& child : kids)
        child->cleanup();
}

void Node::draw(GraphicsDevice&, const Transform&, uint8_t) {}

void Node::visit(GraphicsDevice& device, const Transform& parentWorld, uint8_t parentAlpha) {
    // An invisible node hides its whole subtree.
    if (!visible_) return;
    Transform world = parentWorld.combine(nodeToParentTransform());
    uint8_t alpha = static_cast<uint8_t>(unsigned(opacity_) * parentAlpha / 255);
    // Children below 0 are drawn under the node's own content.
    size_t i = 0;
    // Drawing code may release this node. The loops use indices and read the size anew each time,
    // as the children may change too.
    RefPtr<Node> keep(this);
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(device, world, alpha);
    draw(device, world, alpha);
    for (; i < children_.size(); ++i)
        children_[i]->visit(device, world, alpha);
}

} // namespace engine
