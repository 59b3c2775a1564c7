// The popup host on a bare screen (a layer, a state slot, a menus switch) and the
// generic message popup in its question look.
#include "common/PopupHost.h"
#include "PlayTestSupport.h"
#include "ScreenTestSupport.h"
#include "common/MessagePopup.h"

#include "engine/Label.h"

#include <vector>

using playtest::centreOf;

namespace {

// Four different values, so that a check on the state slot tells which call wrote it last.
constexpr int NORMAL = 1, FIRST = 2, SECOND = 3, AFTER = 4;

class PopupHostTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The host writes into `state` through the pointer and reports the menus through the
        // lambda, so both fields have to outlive it: declared before `host`, they are destroyed
        // after it. 100 is the opacity of the dimming layer, 5 its depth and 6 the popup's when an
        // opening names none.
        host = std::make_unique<PopupHost>(
            PopupHost::Screen{root(), &state, NORMAL, [this](bool on) { menus.push_back(on); }, 100, 5, 6});
    }
    engine::RefPtr<engine::Node> node() { return engine::Node::create(); }

    int state = NORMAL;
    std::vector<bool> menus;
    std::unique_ptr<PopupHost> host;
};

} // namespace

TEST_F(PopupHostTest, OpensOverOneDimmingLayerAndClosesEverythingItAdded) {
    int backs = 0;
    // Counted before anything opens; the same count after the close shows that neither popup nor
    // dimming layer is left on the root.
    const size_t before = root()->children().size();
    auto first = node();
    host->open(first, {FIRST, [&] { ++backs; }});
    ASSERT_TRUE(host->isOpen());
    EXPECT_EQ(state, FIRST);
    EXPECT_EQ(menus, std::vector<bool>{false});
    ASSERT_NE(host->dimming(), nullptr);
    EXPECT_EQ(host->dimming()->parent(), root());
    EXPECT_EQ(host->dimming()->zOrder(), 5);
    EXPECT_EQ(host->dimming()->opacity(), 100);
    EXPECT_EQ(host->dimming()->contentSize(), engine::Size(640, 960));
    EXPECT_EQ(first->parent(), root());
    EXPECT_EQ(first->zOrder(), 6);
    EXPECT_TRUE(host->backKeyPressed());
    EXPECT_EQ(backs, 1);

    // A second popup takes the first one's place over the same layer, at its own depths.
    engine::ColorLayer* dimming = host->dimming();
    auto second = node();
    // The last two values replace the default depths 5 and 6 for this opening, and the layer
    // already up is moved to depth 1 instead of being made again.
    host->open(second, {SECOND, nullptr, 1, 2});
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(host->dimming(), dimming);
    EXPECT_EQ(dimming->zOrder(), 1);
    EXPECT_EQ(second->zOrder(), 2);
    EXPECT_EQ(host->popupAs<engine::Node>(), second.get());
    EXPECT_TRUE(host->backKeyPressed()) << "no Back of its own: the key is taken and does nothing";
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(state, SECOND);

    host->close(AFTER);
    EXPECT_FALSE(host->isOpen());
    EXPECT_EQ(state, AFTER);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(host->dimming(), nullptr);
    EXPECT_EQ(host->popup(), nullptr);
    EXPECT_EQ(root()->children().size(), before);
    // Just the last switch is looked at, so the test does not say whether opening the second popup
    // over the first reports the menus again.
    EXPECT_EQ(menus.back(), true);
    EXPECT_FALSE(host->backKeyPressed()) << "nothing open: the screen's own Back";

    host->close();
    EXPECT_EQ(state, NORMAL) << "closing again is harmless and lands in the normal state";
}

TEST_F(PopupHostTest, APopupAlreadyOnTheScreenStaysThereAndMenusCanBeLeftOn) {
    auto kept = node();
    root()->addChild(kept, 9);
    // The three empty braces stand for the Back action and the two depths; they are there to reach
    // the last value, false, which keeps the host from switching the menus off.
    host->open(kept, {FIRST, {}, {}, {}, false});
    EXPECT_TRUE(menus.empty()) << "the menus are left as they are";
    // Still 9 and not the host's 6: a popup that already has a parent is not added again.
    EXPECT_EQ(kept->zOrder(), 9);
    host->close();
    EXPECT_EQ(kept->parent(), root()) << "built once and shown many times: it hides itself";
    EXPECT_EQ(host->dimming(), nullptr);

    // The dimming layer alone, with a view drawn on it, leaves with it.
    host->open(nullptr, {SECOND});
    auto drawn = node();
    host->dimming()->addChild(drawn);
    EXPECT_EQ(host->popup(), nullptr);
    host->close();
    // The view's parent is the dimming layer, so its grandparent would be the root; null shows
    // that the layer was taken off with the view still on it.
    EXPECT_EQ(drawn->parent()->parent(), nullptr);
}

TEST_F(PopupHostTest, AClosingCallBackClosesFirstThenActs) {
    int seen = 0;
    auto popup = MessagePopup::create("Title", "Text", host->closingThen([&] { seen = state; }));
    host->open(popup, {FIRST});
    playtest::press(*view, popup->okItem());
    // `seen` copies the state at the moment the action runs: 2 would mean the popup was still
    // open, 1 that the close had already set the state back.
    EXPECT_EQ(seen, NORMAL);
    EXPECT_FALSE(host->isOpen());
    EXPECT_EQ(popup->parent(), nullptr);
    // The pressed button's popup lives to the end of the frame.
    advance(0.1f);
}

TEST_F(PopupHostTest, AQuestionLaysItsAnswersLeftToRightUnderItsText) {
    std::vector<int> pressed;
    MessagePopup::Content content{"", "Which one?", {}, MessagePopup::Look::Question};
    for (int i = 0; i < 3; ++i)
        content.buttons.push_back({"answer " + std::to_string(i), [&pressed, i] { pressed.push_back(i); }});
    auto popup = MessagePopup::create(std::move(content));
    root()->addChild(popup, 6);
    ASSERT_EQ(popup->buttonCount(), 3u);
    EXPECT_EQ(popup->title(), "");
    EXPECT_EQ(popup->message(), "Which one?");
    engine::Rect box = popup->boundingBox();
    EXPECT_FLOAT_EQ(centreOf(popup).x, 320);
    // Looks for the message's node among the popup's direct children by its string; the ASSERT
    // after the loop stops the test before a null `text` is measured.
    const engine::Node* text = nullptr;
    for (auto& child : popup->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->string() == "Which one?")
            text = label;
    ASSERT_NE(text, nullptr);
    for (size_t i = 0; i < 3; ++i) {
        engine::MenuItem* item = popup->button(i);
        EXPECT_EQ(item->tag(), int(i));
        EXPECT_TRUE(box.containsPoint(centreOf(item))) << i;
        // y grows upwards, so the smaller y is the lower one on the screen.
        EXPECT_LT(centreOf(item).y, centreOf(text).y) << "under the text";
        if (i > 0) {
            EXPECT_GT(centreOf(item).x, centreOf(popup->button(i - 1)).x);
        }
        // The popup is on the root without a host here, so a press runs its answer and leaves the
        // popup up for the next button.
        playtest::press(*view, item);
    }
    // The row is centred: its middle answer in the middle.
    EXPECT_NEAR(centreOf(popup->button(1)).x, 320, 0.5f);
    EXPECT_EQ(pressed, (std::vector<int>{0, 1, 2}));
}
