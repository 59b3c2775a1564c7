// Touch dispatch, menus and the Back key.
#include "SceneTestSupport.h"

#include "engine/ColorLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

// A screen that records what reaches it.
class RecordingLayer : public Layer {
  public:
    // `claim` is the answer given to touches and to the wheel alike. The log belongs to the caller
    // and must outlive the layer; several layers can share one, which shows the order in which
    // they were served.
    explicit RecordingLayer(std::vector<std::string>* log, std::string name, bool claim = true)
        : log_(log), name_(std::move(name)), claim_(claim) {}
    bool touchBegan(Touch*, Event*) override {
        log_->push_back(name_ + " began");
        return claim_;
    }
    void touchMoved(Touch* t, Event*) override {
        // Logs the horizontal step since the previous position, cut to a whole number: from x = 10
        // to 13 gives "moved 3".
        log_->push_back(name_ + " moved " + std::to_string(int(t->location().x - t->previousLocation().x)));
    }
    void touchEnded(Touch*, Event*) override { log_->push_back(name_ + " ended"); }
    void backKeyPressed() override { log_->push_back(name_ + " back"); }
    bool wheelScrolled(Point, float dy) override {
        log_->push_back(name_ + " wheel " + std::to_string(int(dy)));
        return claim_;
    }

  private:
    std::vector<std::string>* log_;
    std::string name_;
    bool claim_;
};

// A 100 x 40 button whose centre is at `at` in the window.
RefPtr<MenuItem> button(Point at, int* presses) {
    // Centred on (100, 100), the button covers x from 50 to 150 and y from 80 to 120. The
    // call-back keeps only the pointer to the counter, so the counter must outlive the button.
    auto item = MenuItem::create(ColorLayer::create(Color4B{255, 0, 0, 255}, 100, 40),
                                 ColorLayer::create(Color4B{0, 255, 0, 255}, 100, 40),
                                 ColorLayer::create(Color4B{50, 50, 50, 255}, 100, 40),
                                 [presses](MenuItem*) { ++*presses; });
    item->setPosition(at);
    return item;
}

} // namespace

namespace {

// A screen listening at priority 0 that holds one button at (100, 100) in a menu.
struct ScreenWithButton {
    explicit ScreenWithButton(Node* root) {
        screen->registerForTouches(0, false);
        root->addChild(screen);
        screen->addChild(menu);
    }
    // The order of the members matters twice. Each is built from those above it (the screen takes
    // the log, the button the counter, the menu the button), and the tests unpack them by
    // position, so a new or moved member breaks those bindings.
    std::vector<std::string> log;
    RefPtr<RecordingLayer> screen = make<RecordingLayer>(&log, "screen");
    int presses = 0;
    RefPtr<MenuItem> item = button(Point(100, 100), &presses);
    RefPtr<Menu> menu = Menu::create({item});
};

} // namespace

TEST_F(SceneTest, MenuItemsSwallowTheirTouchesAndLetTheOthersThrough) {
    ScreenWithButton s(root());
    auto& [log, screen, presses, item, menu] = s;

    // Off the centre but inside the button. The menu must be served before the screen's priority 0
    // and swallow the touch, or the screen would log it.
    view->tap(Point(120, 110));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(log.empty()) << "the screen saw a touch that pressed a button";

    view->tap(Point(300, 300));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"screen began", "screen ended"}));

    // Pressed, the item shows its selected image; lifted elsewhere, nothing happens.
    view->touchDown(Point(100, 100));
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->shownImage(), item->selectedImage());
    // Moving off the button deselects it at once, before the finger lifts, so the lift finds
    // nothing to press.
    view->touchMove(Point(400, 400));
    EXPECT_FALSE(item->isSelected());
    view->touchUp(Point(400, 400));
    EXPECT_EQ(presses, 1);
}

TEST_F(SceneTest, AMenuSwitchedOffAndADisabledItemPressNothing) {
    ScreenWithButton s(root());
    auto& [log, screen, presses, item, menu] = s;

    menu->setEnabled(false);
    view->tap(Point(100, 100));
    EXPECT_EQ(presses, 0);
    // The two entries are the screen's "began" and "ended" for this tap.
    EXPECT_EQ(log.size(), 2u) << "a switched-off menu must let the touch through";
    EXPECT_TRUE(item->isEnabled()) << "switching the menu off keeps the item's own flag";
    // The menu's switch does not show on the button: it keeps its normal image, and only the
    // item's own flag brings up the disabled one.
    EXPECT_EQ(item->shownImage(), item->normalImage());

    menu->setEnabled(true);
    item->setEnabled(false);
    EXPECT_EQ(item->shownImage(), item->disabledImage());
    view->tap(Point(100, 100));
    EXPECT_EQ(presses, 0);

    // A hidden menu (a closed popup) presses nothing either.
    item->setEnabled(true);
    menu->setVisible(false);
    view->tap(Point(100, 100));
    EXPECT_EQ(presses, 0);
    menu->setVisible(true);
    view->tap(Point(100, 100));
    EXPECT_EQ(presses, 1);

    // Switched off while a finger is on the button (a popup opening): the
    // button shows its normal image again, keeps it while the finger moves on
    // it, and is not pressed.
    view->touchDown(Point(100, 100));
    EXPECT_TRUE(item->isSelected());
    // Switching off must clear the selection right away, without waiting for the next touch event.
    // The move that follows stays within the button, so it would select it again if the menu still
    // followed the finger.
    menu->setEnabled(false);
    EXPECT_FALSE(item->isSelected());
    view->touchMove(Point(110, 100));
    EXPECT_FALSE(item->isSelected());
    view->touchUp(Point(110, 100));
    EXPECT_EQ(presses, 1);
}

TEST_F(SceneTest, ListenersAreServedByPriorityAndSwallowingStopsTheRest) {
    std::vector<std::string> log;
    auto late = make<RecordingLayer>(&log, "late");
    auto early = make<RecordingLayer>(&log, "early");
    auto second = make<RecordingLayer>(&log, "second");
    // Registered out of priority order, with the two listeners at 5 on either side of the one at
    // -5. Lower numbers are served first, and of the two equals `late` stays ahead of `second`.
    late->registerForTouches(5, false);
    early->registerForTouches(-5, false);
    second->registerForTouches(5, false);
    for (auto* l : {late.get(), early.get(), second.get()})
        root()->addChild(l);

    view->touchDown(Point(10, 10));
    view->touchMove(Point(13, 10));
    view->touchUp(Point(13, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"early began", "late began", "second began", "early moved 3",
                                             "late moved 3", "second moved 3", "early ended", "late ended",
                                             "second ended"}));

    log.clear();
    // Registering again replaces the earlier entry: a second one beside it would make `early` log
    // the tap twice. It now swallows, so the listeners at 5 hear neither the start nor the end.
    early->registerForTouches(-5, true);
    view->tap(Point(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"early began", "early ended"}));

    // A listener that does not claim the touch hears nothing more of it.
    log.clear();
    early->unregisterTouches();
    auto refuses = make<RecordingLayer>(&log, "refuses", false);
    // It asks to swallow but refuses the touch. Swallowing takes effect only on a claimed touch,
    // so the others still get this one, while the refusing layer gets no "ended".
    refuses->registerForTouches(-10, true);
    root()->addChild(refuses);
    view->tap(Point(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"refuses began", "late began", "second began", "late ended",
                                             "second ended"}));
}

TEST_F(SceneTest, TheWheelGoesByPriorityToTheFirstListenerThatUsesIt) {
    std::vector<std::string> log;
    auto refuses = make<RecordingLayer>(&log, "refuses", false);
    auto uses = make<RecordingLayer>(&log, "uses");
    auto after = make<RecordingLayer>(&log, "after");
    after->registerForTouches(5, false);
    uses->registerForTouches(0, false);
    refuses->registerForTouches(-5, false);
    for (auto* l : {refuses.get(), uses.get(), after.get()})
        root()->addChild(l);
    // The answer decides who is next: `refuses` returns false and passes the wheel on, `uses`
    // returns true and ends it there. `after` hears nothing although none of the three registered
    // to swallow.
    view->wheel(Point(10, 10), -40);
    EXPECT_EQ(log, (std::vector<std::string>{"refuses wheel -40", "uses wheel -40"}));
    // A screen no longer in the running scene hears nothing.
    log.clear();
    // The layer is still alive and was never unregistered; leaving the tree is enough to be
    // skipped, and the wheel goes on to the next priority.
    uses->removeFromParent();
    view->wheel(Point(10, 10), 40);
    EXPECT_EQ(log, (std::vector<std::string>{"refuses wheel 40", "after wheel 40"}));
}

TEST_F(SceneTest, OnlyTheRunningScreenHearsTouchesAndTheBackKey) {
    std::vector<std::string> log;
    auto old = make<RecordingLayer>(&log, "old");
    old->registerForTouches(0, false);
    old->setBackKeyEnabled(true);
    root()->addChild(old);
    view->pressBack();
    EXPECT_EQ(log, std::vector<std::string>{"old back"});

    auto next = make<RecordingLayer>(&log, "new");
    next->registerForTouches(0, false);
    next->setBackKeyEnabled(true);
    SceneManager::shared().replaceScene(Scene::createWith(next));
    // The replacement waits for the next frame, so a frame of no length brings it in before the
    // log is cleared and the input sent.
    view->advance(0);
    log.clear();
    view->tap(Point(1, 1));
    view->pressBack();
    // The old layer is still held here, registered and enabled for the Back key, but its scene no
    // longer runs, so it logs nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"new began", "new ended", "new back"}));

    next->setBackKeyEnabled(false);
    log.clear();
    view->pressBack();
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneTest, AButtonMayReplaceTheScreenItBelongsTo) {
    auto screen = Layer::create();
    root()->addChild(screen);
    auto& m = SceneManager::shared();
    // The press empties the screen, taking out the menu and the very button whose call-back is
    // running, and then asks for another scene. Touch handling must therefore cope with its target
    // leaving the tree half way through. The item also does without pressed and disabled images.
    auto item = MenuItem::create(ColorLayer::create(Color4B{}, 50, 50), nullptr, nullptr, [&](MenuItem*) {
        screen->removeAllChildren();
        m.replaceScene(Scene::create());
    });
    item->setAnchorPoint(Point(0, 0));
    auto menu = Menu::create({item});
    screen->addChild(menu);
    // Used only for comparison and never followed, since the old scene may be gone by then. The
    // new scene is created while the old one still runs, so the two addresses differ.
    Scene* before = m.runningScene();
    view->tap(Point(10, 10));
    EXPECT_TRUE(screen->children().empty());
    view->advance(0);
    EXPECT_NE(m.runningScene(), before);
}

TEST_F(SceneTest, MenuAlignmentCentresTheItemsOnTheMenusOrigin) {
    int presses = 0;
    auto a = button(Point(), &presses), b = button(Point(), &presses), c = button(Point(), &presses);
    auto menu = Menu::create({a, b, c});
    // The row runs from -160 to 160, so the first centre is at -160 + 50 = -110, and each further
    // one is 100 + 10 to the right.
    menu->alignItemsHorizontally(10); // 3 x 100 + 2 x 10 = 320 wide
    EXPECT_FLOAT_EQ(a->position().x, -110);
    EXPECT_FLOAT_EQ(b->position().x, 0);
    EXPECT_FLOAT_EQ(c->position().x, 110);
    EXPECT_FLOAT_EQ(c->position().y, 0);
    // The column runs from 80 down to -80, first item on top: its centre is at 80 - 20 = 60, and
    // each next one is 40 + 20 lower. Stacking also puts x back to 0, clearing what the row had
    // set.
    menu->alignItemsVertically(20); // 3 x 40 + 2 x 20 = 160 high
    EXPECT_FLOAT_EQ(a->position().y, 60);
    EXPECT_FLOAT_EQ(b->position().y, 0);
    EXPECT_FLOAT_EQ(c->position().y, -60);
    EXPECT_FLOAT_EQ(a->position().x, 0);
}

TEST_F(SceneTest, OneImageMayServeAsNormalPressedAndDisabledImage) {
    // The main menu's flag is one sprite for all three images; a help button
    // is one sprite pressed or not, and another when disabled.
    auto flag = Sprite::createWithSpriteFrameName("red.png");
    int presses = 0;
    auto both = MenuItem::create(flag, flag, flag, [&](MenuItem*) { ++presses; });
    EXPECT_EQ(flag->parent(), both.get());
    // A sprite given for several images must be added as a child just once; the second button
    // below has two different sprites and so two children.
    EXPECT_EQ(both->children().size(), 1u);
    auto shared = Sprite::createWithSpriteFrameName("blue.png");
    auto grey = Sprite::createWithSpriteFrameName("green.png");
    auto button = MenuItem::create(shared, shared, grey, [&](MenuItem*) { ++presses; });
    EXPECT_EQ(button->children().size(), 2u);
    both->setPosition(Point(100, 100));
    button->setPosition(Point(300, 100));
    root()->addChild(Menu::create({both, button}));

    view->touchDown(Point(300, 100));
    // Showing one image and hiding the rest must go by sprite, not by role: hiding the normal
    // image on a press would hide the pressed one with it here.
    EXPECT_TRUE(shared->isVisible()) << "pressed, the shared image still shows";
    EXPECT_FALSE(grey->isVisible());
    view->touchUp(Point(300, 100));
    view->tap(Point(100, 100));
    // Both buttons add to the same counter, one press each.
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(flag->isVisible());
    button->setEnabled(false);
    EXPECT_FALSE(shared->isVisible());
    EXPECT_TRUE(grey->isVisible());
    both->setEnabled(false);
    EXPECT_TRUE(flag->isVisible()) << "the flag is its own disabled image";
}
