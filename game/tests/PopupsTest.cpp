// The game screen's popups of a person's turn, each on its own: what they show,
// which buttons work when, and what they hand back.
#include "PlayTestSupport.h"
#include "SavingParam.h"
#include "ScreenTestSupport.h"
#include "common/MessagePopup.h"
#include "common/PopupParts.h"
#include "play/ExchangeView.h"
#include "play/HandOverButton.h"
#include "play/JokerPopup.h"
#include "play/PassConfirmPopup.h"
#include "play/ScorePopin.h"

#include "engine/ColorLayer.h"
#include "engine/SceneManager.h"

using playtest::centreOf;
using playtest::textsUnder;
// The texts are checked in English.
class Popups : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SavingParam::saveLanguageCode("en");
    }
};

namespace {

// The keyboard belongs to the shared scene manager, not to one popup, so a frame set on it holds
// for whatever opens next.
engine::Keyboard& keyboard() {
    return engine::SceneManager::shared().keyboard();
}

} // namespace

TEST_F(Popups, JokerPopupHoldsOneUpperCaseLetterAndValidatesOnlyThen) {
    int validated = 0;
    auto popup = JokerPopup::create([&] { ++validated; });
    root()->addChild(popup, 6);
    EXPECT_FALSE(popup->isVisible());
    popup->open();
    ASSERT_TRUE(popup->isVisible());
    ASSERT_TRUE(popup->field()->isAttached());
    EXPECT_EQ(popup->field()->string(), "?") << "the placeholder shows until a letter is typed";

    // The tap goes to the middle of the button as a finger would, so this checks the disabled
    // state by its effect and not by a flag.
    playtest::press(*view, popup->validateItem());
    EXPECT_EQ(validated, 0) << "validate is dead while no letter is held";

    // A digit, a sign, a space and a character of two bytes: a refused entry leaves the field
    // attached, so the person can go on typing without another touch.
    for (const char* refused : {"7", "-", " ", "\xC3\xA9"}) {
        view->type(refused);
        EXPECT_EQ(popup->letter(), 0) << refused;
        EXPECT_TRUE(popup->field()->isAttached()) << refused;
        EXPECT_FALSE(popup->validateItem()->isEnabled()) << refused;
    }
    // Typed in lower case, held in upper case.
    view->type("q");
    EXPECT_EQ(popup->field()->text(), "Q");
    EXPECT_TRUE(popup->validateItem()->isEnabled());
    EXPECT_FALSE(popup->field()->isAttached()) << "the keyboard closes once a letter is in";

    // A touch on the tile brings the keyboard back; the next letter replaces Q.
    ASSERT_TRUE(popup->reopenKeyboardIfTouched(engine::Touch(0, centreOf(popup->tilePicture()), 960)));
    EXPECT_TRUE(popup->field()->isAttached());
    // A point near the window's corner is off the tile, so the popup does not take the touch.
    EXPECT_FALSE(popup->reopenKeyboardIfTouched(engine::Touch(0, {5, 5}, 960)));
    view->type("z");
    EXPECT_EQ(popup->field()->text(), "Z");

    // The Z closed the keyboard as the Q did, so the field is attached again before the delete can
    // reach it.
    popup->field()->attachWithKeyboard();
    view->deleteBackward();
    EXPECT_EQ(popup->letter(), 0);
    EXPECT_FALSE(popup->validateItem()->isEnabled());
    view->type("\n");
    EXPECT_FALSE(popup->field()->isAttached()) << "a new line closes the keyboard";

    popup->field()->attachWithKeyboard();
    view->type("e");
    playtest::press(*view, popup->validateItem());
    EXPECT_EQ(validated, 1);
    // The letter is still held after the validate callback has run, so whoever gets the callback
    // can read it; the reset further down is what leaves the popup empty for its next use.
    EXPECT_EQ(popup->letter(), 'E');
    popup->close();
    popup->reset();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->letter(), 0);
    EXPECT_FALSE(popup->validateItem()->isEnabled());
}

// A finger alone chooses the blank's letter: 26 keys inside the popup, the one
// tapped held and marked, another tap replacing it; a typed letter marks its key.
TEST_F(Popups, JokerPopupLetterKeysChooseTheLetterByTouch) {
    int validated = 0;
    auto popup = JokerPopup::create([&] { ++validated; });
    root()->addChild(popup, 6);
    popup->open();
    // A node's box in the window, from its converted origin and its size times its own scale. A
    // parent's scale is not counted in the size, so the box is right as long as the parents stand
    // at scale 1.
    auto worldBox = [](const engine::Node* n) {
        engine::Point o = n->convertToWorldSpace({0, 0});
        engine::Size z = n->contentSize();
        return engine::Rect(o.x, o.y, z.width * n->scale(), z.height * n->scale());
    };
    engine::Rect inside = worldBox(popup.get());
    std::vector<engine::Rect> boxes;
    for (char c = 'A'; c <= 'Z'; ++c) {
        engine::MenuItem* key = popup->keyFor(c);
        ASSERT_NE(key, nullptr) << c;
        engine::Rect box = worldBox(key);
        // The far corner is pulled in by half a point, so that a key flush with the popup's edge,
        // or past it by a rounding, still counts as inside.
        EXPECT_TRUE(inside.containsPoint(box.origin) &&
                    inside.containsPoint({box.maxX() - 0.5f, box.maxY() - 0.5f}))
            << c << " lies outside the popup";
        // The key's centre is held against the boxes collected so far, none for A and 25 for Z, so
        // a pair of keys is compared once.
        for (const engine::Rect& other : boxes)
            EXPECT_FALSE(other.containsPoint({box.midX(), box.midY()})) << c << " overlaps another key";
        boxes.push_back(box);
    }
    // 0 means that no key is marked, as it means no letter for letter().
    EXPECT_EQ(popup->markedKey(), 0);
    playtest::press(*view, popup->keyFor('K'));
    EXPECT_EQ(popup->letter(), 'K');
    EXPECT_EQ(popup->markedKey(), 'K');
    EXPECT_TRUE(popup->validateItem()->isEnabled());
    playtest::press(*view, popup->keyFor('W'));
    EXPECT_EQ(popup->letter(), 'W');
    EXPECT_EQ(popup->markedKey(), 'W');
    // Attached by hand so that the typed letter has a field to go to; the lower-case b then moves
    // the mark from W to the key B.
    popup->field()->attachWithKeyboard();
    view->type("b");
    EXPECT_EQ(popup->markedKey(), 'B');
    playtest::press(*view, popup->validateItem());
    EXPECT_EQ(validated, 1);
    popup->reset();
    EXPECT_EQ(popup->markedKey(), 0);
}

TEST_F(Popups, JokerPopupRisesAboveAKeyboardThatWouldCoverIt) {
    auto popup = JokerPopup::create([] {});
    root()->addChild(popup, 6);
    float h = popup->contentSize().height;
    // A keyboard lower than the popup's bottom edge leaves it in the middle.
    keyboard().setFrame(engine::Rect(0, 0, 640, 960 / 2 - h / 2 - 1));
    // For a popup 400 high the keyboard's top is at 480 - 200 - 1 = 279, one point under the
    // popup's bottom edge at 280, so the popup keeps its place at half of 960.
    popup->open();
    EXPECT_FLOAT_EQ(popup->position().y, 480);
    popup->close();
    // Changed while the popup is closed, so that the next open meets the new frame and works out
    // its place from it.
    keyboard().setFrame(engine::Rect(0, 0, 640, 400));
    popup->open();
    // The popup's middle goes half its height above the keyboard, plus a twentieth of the height
    // as a gap: 400 high, it stands at 400 + 220 = 620 and its bottom edge at 420.
    EXPECT_FLOAT_EQ(popup->position().y, 400 + h * 1.1f / 2);
    popup->close();
    // Puts an empty frame back, so the size used here does not stay on the shared keyboard.
    keyboard().setFrame(engine::Rect());
}

TEST_F(Popups, MessagePopupShowsItsTextsAndClosesThroughOk) {
    int closed = 0;
    auto popup = MessagePopup::create("Warning", "The word QX is not in the dictionary.", [&] { ++closed; });
    root()->addChild(popup, 6);
    EXPECT_EQ(popup->title(), "Warning");
    EXPECT_EQ(popup->message(), "The word QX is not in the dictionary.");
    // Searched and not compared whole, because textsUnder joins the button's label with the title
    // and the message.
    EXPECT_NE(textsUnder(popup).find("OK"), std::string::npos);
    // Title above the message above the button, all inside the popup.
    engine::Rect box = popup->boundingBox();
    engine::Point ok = centreOf(popup->okItem());
    EXPECT_TRUE(box.containsPoint(ok));
    // 480 is half the window's height, so the button lies in the lower half.
    EXPECT_LT(ok.y, 480);
    playtest::press(*view, popup->okItem());
    EXPECT_EQ(closed, 1);
}

TEST_F(Popups, PassConfirmationAnswersNoOnTheLeftAndYesOnTheRight) {
    std::vector<int> answers;
    // One callback serves both buttons and tells them apart by the tag of the item it is given.
    auto popup = PassConfirmPopup::create([&](engine::MenuItem* item) { answers.push_back(item->tag()); });
    root()->addChild(popup, 6);
    EXPECT_LT(centreOf(popup->noItem()).x, centreOf(popup->yesItem()).x);
    EXPECT_NE(textsUnder(popup).find("No"), std::string::npos);
    playtest::press(*view, popup->noItem());
    // Pressing No left the popup in place, so Yes can be pressed on the same one.
    playtest::press(*view, popup->yesItem());
    EXPECT_EQ(answers, (std::vector<int>{PassConfirmPopup::NO_TAG, PassConfirmPopup::YES_TAG}));
}

TEST_F(Popups, ScorePopinFadesSlowlyThenGoes) {
    int faded = 0;
    auto popin = ScorePopin::create(37, [&](ScorePopin* p) {
        ++faded;
        p->removeFromParent();
    });
    root()->addChild(popin, 10);
    EXPECT_EQ(popin->text()->string(), "+37");
    EXPECT_EQ(popin->contentSize(), engine::Size(160, 160));
    EXPECT_EQ(popin->position(), engine::Point(240, 400));
    advance(0.75f);
    // Eased in: half-way through the fade it has barely started.
    EXPECT_GT(popin->opacity(), 175);
    // 1.45 seconds in, just short of the 1.5 that a half-way mark at 0.75 gives; the next 0.1 goes
    // past it and the callback runs once.
    advance(0.7f);
    EXPECT_EQ(faded, 0);
    advance(0.1f);
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(popin->parent(), nullptr);
}

TEST_F(Popups, ExchangeViewConfirmsOnlyWhenAllowedAndPutsItsLineOnTheDimmingLayer) {
    int ok = 0, cancel = 0;
    auto exchange = ExchangeView::create([&] { ++ok; }, [&] { ++cancel; });
    root()->addChild(exchange, 2);
    auto dimming = engine::ColorLayer::create({0, 0, 0, 191}, 640, 960);
    root()->addChild(dimming, 1);
    // The line is hung on the dimming layer and not on the exchange view; 200 is the height it has
    // to stay above.
    exchange->showInstruction(dimming, 200);
    EXPECT_EQ(exchange->instruction()->parent(), dimming.get());
    EXPECT_GT(exchange->instruction()->position().y, 200);

    EXPECT_GT(centreOf(exchange->okItem()).y, centreOf(exchange->cancelItem()).y);
    playtest::press(*view, exchange->okItem());
    EXPECT_EQ(ok, 0) << "OK is disabled until a tile is chosen";
    exchange->setCanConfirm(true);
    playtest::press(*view, exchange->okItem());
    playtest::press(*view, exchange->cancelItem());
    // Two presses on OK but one count: the one made before setCanConfirm was dropped, not kept for
    // later.
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
}

TEST_F(Popups, HandOverButtonNamesThePersonWhoseTurnComes) {
    int pressed = 0;
    auto button = HandOverButton::create(100, [&] { ++pressed; });
    root()->addChild(button, 2);
    EXPECT_FALSE(button->isVisible());
    playtest::press(*view, button->item());
    EXPECT_EQ(pressed, 0) << "a hidden button cannot be pressed";
    button->showFor("Ann");
    EXPECT_EQ(button->label()->string(), "Ann\u2019s turn");
    // The button's middle is 50 points above the 100 given to create.
    EXPECT_FLOAT_EQ(centreOf(button->item()).y, 150);
    // A name is shown as typed, never read as a format.
    button->showFor("%s%d");
    EXPECT_EQ(button->label()->string(), "%s%d\u2019s turn");
    // The longest name a seat can have stays clear of the button's ends.
    button->showFor("Wwwwwwwwww");
    // The label may take nine tenths of the button's width, and the half point is for rounding: a
    // button 400 wide allows 360.5.
    EXPECT_LE(button->label()->boundingBox().size.width, button->item()->contentSize().width * 0.9f + 0.5f);
    playtest::press(*view, button->item());
    // Counted from the start of the test, so the tap on the hidden button is still not in it.
    EXPECT_EQ(pressed, 1);
}

TEST(PopupTexts, FormatsTakeTheValueAsItStands) {
    EXPECT_EQ(fillFormat("The word %s is not in the dictionary.", "QX"),
              "The word QX is not in the dictionary.");
    // Without a slot the value is dropped and the text comes back unchanged.
    EXPECT_EQ(fillFormat("no slot", "QX"), "no slot");
    // A value that looks like a format comes out as it went in: the filled text is not scanned for
    // slots again.
    EXPECT_EQ(fillFormat("%s", "%s %n"), "%s %n");
}
