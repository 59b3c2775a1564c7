// Actions and one-shot calls against the clock advanced by hand.
#include "SceneTestSupport.h"

#include "engine/Action.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

#include <cmath>

using namespace engine;
using scenetest::SceneTest;

namespace {

// Hangs a fresh node under `parent` and hands back a counted reference, so a test can go on using
// the node whatever becomes of its place in the tree.
RefPtr<Node> added(Node* parent) {
    auto n = Node::create();
    parent->addChild(n);
    return n;
}

} // namespace

TEST_F(SceneTest, MovesScalesAndFadesReachTheirEndsOnTime) {
    auto n = added(root());
    n->setPosition(Point(10, 10));
    n->runAction(MoveTo::create(0.15f, Point(40, 70)));
    n->runAction(ScaleTo::create(0.8f, 0, 2));
    // Both actions run side by side on the node. Half of the move's 0.15 s puts it half way from
    // (10, 10) to (40, 70): x = 10 + 15, y = 10 + 30.
    view->advance(0.075f);
    EXPECT_NEAR(n->position().x, 25, 1e-3);
    EXPECT_NEAR(n->position().y, 40, 1e-3);
    view->advance(0.075f);
    EXPECT_EQ(n->position(), Point(40, 70));
    // The finished move has already left the count; the scale, 0.15 s into its 0.8 s, is the one
    // still running.
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    view->advance(0.65f);
    EXPECT_FLOAT_EQ(n->scaleX(), 0);
    EXPECT_FLOAT_EQ(n->scaleY(), 2);
    EXPECT_EQ(n->numberOfRunningActions(), 0);

    // Move-by adds to wherever the node is when the action starts.
    n->runAction(MoveBy::create(0.3f, Point(-640, 0)));
    // A step far longer than the 0.3 s must land on the end and not overshoot: x = 40 - 640 =
    // -600.
    view->advance(1);
    EXPECT_EQ(n->position(), Point(-600, 70));

    n->setOpacity(200);
    n->runAction(FadeOut::create(1));
    // The fade starts from the opacity the node has, not from 255, so half way down from 200 is
    // 100.
    view->advance(0.5f);
    EXPECT_EQ(n->opacity(), 100);
    view->advance(0.5f);
    EXPECT_EQ(n->opacity(), 0);
    n->runAction(FadeIn::create(0.5f));
    view->advance(0.6f);
    EXPECT_EQ(n->opacity(), 255);
}

TEST_F(SceneTest, EaseInBendsTheInnerActionsProgress) {
    auto n = added(root());
    n->setOpacity(255);
    n->runAction(EaseIn::create(FadeOut::create(1.5f), 5));
    view->advance(0.75f); // progress 0.5, eased to 0.5^5
    // 0.5^5 is 0.03125, so the fade has covered about 3% of its way: 255 * 0.96875 = 247.03,
    // rounded to 247.
    EXPECT_EQ(n->opacity(), static_cast<int>(std::lround(255 * (1 - std::pow(0.5, 5)))));
    view->advance(0.75f);
    EXPECT_EQ(n->opacity(), 0);
}

TEST_F(SceneTest, ASequenceCallsBackAfterItsDelayHoweverTheFramesFall) {
    // The frame lengths cover many small steps, steps that add up to the delay, steps that pass it
    // (three of 0.35 s make 1.05 s) and a single frame as long as the whole delay.
    for (float frame : {1.0f / 60, 0.1f, 0.35f, 1.0f}) {
        auto n = added(root());
        double calledAt = -1;
        n->runAction(
            Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { calledAt = view->time(); })}));
        double start = view->time();
        // The limit sits just under 1.0 because sums of float steps such as 1/60 can end a hair to
        // either side of it. The check comes before each advance, so the frame that reaches the
        // delay is free to make the call.
        while (view->time() - start < 0.999) {
            EXPECT_LT(calledAt, 0) << "frame " << frame;
            view->advance(frame);
        }
        // A call that comes a frame late still gets its time recorded here, and the upper bound
        // below then rejects it: with 0.1 s frames it would come at about 1.1 s, over the limit of
        // 1.0999.
        if (calledAt < 0) view->advance(frame);
        ASSERT_GE(calledAt, 0) << "frame " << frame;
        // Called in the frame that reaches 1.0 s, not a frame later.
        EXPECT_LT(calledAt - start, 1.0 + frame - 1e-4) << "frame " << frame;
        n->removeFromParent();
    }
}

TEST_F(SceneTest, ASequenceHandsTheRestOfAFrameToItsNextAction) {
    auto n = added(root());
    int called = 0;
    n->runAction(Sequence::create({MoveBy::create(0.3f, Point(30, 0)), CallFunc::create([&] { ++called; }),
                                   MoveBy::create(0.3f, Point(0, 30))}));
    // The first move uses 0.3 s and the call-back takes no time, so 0.15 s is left for the second
    // move within the same frame. That is half its length, hence y = 15.
    view->advance(0.45f);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    EXPECT_NEAR(n->position().y, 15, 1e-3);
    view->advance(0.2f);
    EXPECT_EQ(n->position(), Point(30, 30));
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(SceneTest, StoppingActionsFreezesTheNodeWhereItIs) {
    auto n = added(root());
    int called = 0;
    n->runAction(MoveTo::create(1, Point(100, 0)));
    n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++called; })}));
    view->advance(0.25f);
    n->stopAllActions();
    view->advance(1);
    // A quarter of the one-second move was done when it was stopped. The delay had 0.25 s to go,
    // so its call-back is dropped along with it.
    EXPECT_FLOAT_EQ(n->position().x, 25);
    EXPECT_EQ(called, 0);

    // A call-back may stop its own node's actions (the text slide of the help screen).
    n->runAction(
        Sequence::create({CallFunc::create([&] { n->stopAllActions(); }), MoveBy::create(1, Point(100, 0))}));
    // The sequence is taken off the node while it is itself being stepped. It must survive that
    // and must not go on to its move, so x stays at 25.
    view->advance(1);
    EXPECT_FLOAT_EQ(n->position().x, 25);
}

TEST_F(SceneTest, OneShotCallsRunOnceOnTheFrameTheirDelayEndsAndCanBeCancelled) {
    auto n = added(root());
    std::vector<std::string> order;
    n->scheduleOnce([&] { order.push_back("zero"); }, 0);
    int cancelled = n->scheduleOnce([&] { order.push_back("cancelled"); }, 0.5f);
    n->scheduleOnce([&] { order.push_back("one"); }, 1.0f);
    // A zero delay never runs inside the code that scheduled it.
    EXPECT_TRUE(order.empty());
    // A frame of no length still counts as a frame, which is enough to run a call whose delay is
    // zero.
    view->advance(0);
    EXPECT_EQ(order, std::vector<std::string>{"zero"});
    n->unschedule(cancelled);
    // This passes the 0.5 s mark of the cancelled call and stops short of the 1.0 s of the other
    // one.
    view->advance(0.9f);
    EXPECT_EQ(order, std::vector<std::string>{"zero"});
    view->advance(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "one"}));
    view->advance(5);
    EXPECT_EQ(order.size(), 2u);

    // Cancelling everything of a node (the game screen's next turn).
    n->scheduleOnce([&] { order.push_back("late"); }, 0.1f);
    n->unscheduleAllCallbacks();
    view->advance(1);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(SceneTest, PauseHoldsActionsAndCallsUntilResume) {
    auto n = added(root());
    int called = 0;
    n->scheduleOnce([&] { ++called; }, 0.5f);
    n->runAction(MoveBy::create(1, Point(10, 0)));
    auto& m = SceneManager::shared();
    m.pause();
    view->advance(2);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(n->position().x, 0);
    m.resume();
    // The 2 s spent paused are not made up for afterwards. Only this half second counts, which
    // ends the call's delay and takes the move half way to 10.
    view->advance(0.5f);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(n->position().x, 5);
}

TEST_F(SceneTest, ASceneReplacementTakesOverOnTheNextFrameAndCleansTheOldOne) {
    auto& m = SceneManager::shared();
    // Holding a reference keeps the old scene alive past its replacement, so that it can still be
    // asked whether it is running.
    RefPtr<Scene> old = m.runningScene();
    auto n = added(old);
    int called = 0;
    n->scheduleOnce([&] { ++called; }, 0.5f);
    auto next = Scene::create();
    m.replaceScene(next);
    EXPECT_EQ(m.runningScene(), old.get());
    // The frame is longer than the call's 0.5 s delay, yet the call must not run: the old scene's
    // calls are dropped before this frame could serve them.
    view->advance(1);
    EXPECT_EQ(m.runningScene(), next.get());
    EXPECT_FALSE(old->isRunning());
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(called, 0);

    // A screen's zero-delay set-up runs on the frame after the one that first
    // shows it, so its loading picture is on screen meanwhile.
    int setUp = 0;
    auto game = Scene::create();
    game->scheduleOnce([&] { ++setUp; }, 0);
    m.replaceScene(game);
    view->advance(1.0f / 60);
    EXPECT_EQ(m.runningScene(), game.get());
    EXPECT_EQ(setUp, 0);
    view->advance(1.0f / 60);
    EXPECT_EQ(setUp, 1);
}
