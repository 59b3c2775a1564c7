// The scene graph as the screens lean on it: drawing order, tags, removal,
// placement under anchors and scales, and opacity that children follow.
#include "SceneTestSupport.h"

#include "engine/Action.h"
#include "engine/Layer.h"
#include "engine/SceneManager.h"
#include "engine/Touch.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

std::vector<int> tagsInOrder(const Node& parent) {
    std::vector<int> tags;
    for (auto& c : parent.children())
        tags.push_back(c->tag());
    return tags;
}

RefPtr<Node> sized(float w, float h) {
    auto n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

} // namespace

TEST_F(SceneTest, ChildrenAreOrderedByZThenByInsertion) {
    auto parent = Node::create();
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    parent->addChild(Node::create(), 5, 5);
    EXPECT_EQ(tagsInOrder(*parent), (std::vector<int>{2, 4, 1, 3, 5}));

    // Reordering to the same depth puts the node last among its equals (a
    // dragged tile rises above its neighbours).
    parent->reorderChild(parent->getChildByTag(1), 5);
    EXPECT_EQ(tagsInOrder(*parent), (std::vector<int>{2, 4, 3, 5, 1}));
    parent->reorderChild(parent->getChildByTag(5), -2);
    EXPECT_EQ(tagsInOrder(*parent), (std::vector<int>{5, 2, 4, 3, 1}));
    EXPECT_EQ(parent->getChildByTag(5)->zOrder(), -2);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

TEST_F(SceneTest, RemovalWithCleanUpStopsActionsAndCallsOfTheWholeSubtree) {
    int calls = 0;
    for (bool cleanup : {true, false}) {
        auto parent = Node::create();
        auto child = Node::create();
        parent->addChild(child);
        root()->addChild(parent);
        parent->runAction(MoveBy::create(1, Point(10, 0)));
        child->runAction(MoveBy::create(1, Point(10, 0)));
        child->scheduleOnce([&] { ++calls; }, 0.5f);

        parent->removeFromParent(cleanup);
        EXPECT_EQ(parent->parent(), nullptr);
        EXPECT_FALSE(parent->isRunning());
        EXPECT_FALSE(child->isRunning());
        EXPECT_EQ(parent->numberOfRunningActions(), cleanup ? 0 : 1);
        EXPECT_EQ(child->numberOfRunningActions(), cleanup ? 0 : 1);

        // Kept actions and calls wait while the node is out of the scene, and go
        // on once it is added back (a tile moved from the rack to the board).
        calls = 0;
        view->advance(1);
        EXPECT_EQ(child->position().x, 0);
        root()->addChild(parent);
        view->advance(1);
        EXPECT_EQ(calls, cleanup ? 0 : 1);
        EXPECT_EQ(child->position().x, cleanup ? 0 : 10);
        parent->removeFromParent();
    }
}

TEST_F(SceneTest, ARemovedChildLivesToTheEndOfTheFrameThenOnlyWhileHeld) {
    auto rack = Node::create();
    auto board = Node::create();
    root()->addChild(rack);
    root()->addChild(board);
    // Moved by raw pointer, as a screen moves a tile from the rack to the board.
    Node* tile = nullptr;
    {
        auto made = Node::create();
        rack->addChild(made);
        tile = made.get();
    }
    tile->removeFromParent(false);
    board->addChild(tile);
    EXPECT_EQ(tile->parent(), board.get());
    EXPECT_TRUE(tile->isRunning());

    RefPtr<Node> held = Node::create();
    board->addChild(held);
    board->removeAllChildren();
    view->advance(0);
    EXPECT_EQ(held->referenceCount(), 1) << "only the test holds it now";
    EXPECT_TRUE(board->children().empty());
}

struct PlacementCase {
    Point anchor;
    Point position;
    float sx, sy;
    Rect box; // bounding box of a 100 x 50 node in its parent
};

TEST_F(SceneTest, BoundingBoxFollowsAnchorPositionAndScale) {
    const PlacementCase cases[] = {
        {{0, 0}, {10, 20}, 1, 1, {10, 20, 100, 50}},     {{0.5f, 0.5f}, {100, 100}, 1, 1, {50, 75, 100, 50}},
        {{1, 1}, {640, 960}, 1, 1, {540, 910, 100, 50}}, {{0.5f, 0}, {100, 0}, 2, 1, {0, 0, 200, 50}},
        {{0, 1}, {0, 100}, 0.5f, 2, {0, 0, 50, 100}},    {{0.5f, 0.5f}, {0, 0}, -1, 1, {-50, -25, 100, 50}},
    };
    for (const auto& c : cases) {
        auto n = sized(100, 50);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        Rect b = n->boundingBox();
        EXPECT_FLOAT_EQ(b.minX(), c.box.minX()) << c.anchor.x << "," << c.anchor.y;
        EXPECT_FLOAT_EQ(b.minY(), c.box.minY()) << c.anchor.x << "," << c.anchor.y;
        EXPECT_FLOAT_EQ(b.size.width, c.box.size.width);
        EXPECT_FLOAT_EQ(b.size.height, c.box.size.height);
    }
}

TEST_F(SceneTest, PointsConvertIntoANestedNodeAndBack) {
    // A board-like layer at half scale, inside a node anchored at its centre.
    auto outer = sized(200, 100);
    outer->setAnchorPoint(Point(0.5f, 0.5f));
    outer->setPosition(Point(320, 480)); // lower-left corner at (220, 430)
    auto inner = sized(400, 400);
    inner->setScale(0.5f);
    inner->setPosition(Point(10, 20)); // anchor (0, 0)
    outer->addChild(inner);
    root()->addChild(outer);

    Point world = inner->convertToWorldSpace(Point(100, 60));
    EXPECT_FLOAT_EQ(world.x, 220 + 10 + 50);
    EXPECT_FLOAT_EQ(world.y, 430 + 20 + 30);
    Point back = inner->convertToNodeSpace(world);
    EXPECT_FLOAT_EQ(back.x, 100);
    EXPECT_FLOAT_EQ(back.y, 60);

    // A touch arrives in window points.
    Touch touch(0, Point(230, 450), 960);
    Point local = inner->convertTouchToNodeSpace(touch);
    EXPECT_FLOAT_EQ(local.x, 0);
    EXPECT_FLOAT_EQ(local.y, 0);
    EXPECT_FLOAT_EQ(touch.locationInView().y, 960 - 450);

    // A layer is placed by its lower-left corner whatever its anchor.
    auto layer = Layer::create();
    layer->setAnchorPoint(Point(0.5f, 0.5f));
    layer->setPosition(Point(5, 5));
    EXPECT_FLOAT_EQ(layer->boundingBox().minX(), 5);
}

TEST_F(SceneTest, ChildrenFollowTheirParentsOpacity) {
    auto popup = Node::create();
    auto label = Node::create();
    auto mark = Node::create();
    popup->addChild(label);
    label->addChild(mark);
    popup->setOpacity(127);
    label->setOpacity(255);
    mark->setOpacity(128);
    EXPECT_EQ(label->displayedOpacity(), 127);
    EXPECT_EQ(mark->displayedOpacity(), 127 * 128 / 255);
    popup->setOpacity(0);
    EXPECT_EQ(mark->displayedOpacity(), 0);
}

TEST_F(SceneTest, TheSharedNodeSlotEmptiesWhenItsNodeDies) {
    auto& m = SceneManager::shared();
    {
        RefPtr<Node> screen = Node::create();
        m.setSharedNode(screen);
        EXPECT_EQ(m.sharedNode(), screen.get());
    }
    EXPECT_EQ(m.sharedNode(), nullptr);
}
