// The help screen: the two views and the way back one step at a time, the store
// and contact buttons by state, the chapter tabs and the limits of the text's
// scrolling.
#include "menus/HelpScene.h"
#include "MenuTestSupport.h"
#include "PlayTestSupport.h"
#include "SavingParam.h"
#include "common/Utils.h"
#include "menus/MainScene.h"

#include "PlatformBridge.h"
#include "engine/Log.h"

#include <unistd.h>

#include <cstdlib>

using menutest::running;
using playtest::centreOf;
using playtest::press;

namespace {

// Runs each test on a help screen already opened in English. `help` is the scene the view is
// running, so it may be used only until a test goes back to the main menu.
class Help : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Stored before the scene is created, because tests compare its messages with English
        // text.
        SavingParam::saveLanguageCode("en");
        menutest::show(*view, HelpScene::create());
        help = running<HelpScene>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use `help`
        // without checking it.
        ASSERT_NE(help, nullptr);
    }
    void TearDown() override {
        // The environment belongs to the whole process: left set, the variable would pass to the
        // tests that follow.
        unsetenv("LEXORA_OPENER");
        ScreenTest::TearDown();
    }
    void openRules() {
        press(*view, help->rulesButton());
        // Lets the slide end, so that callers start with the strip at rest.
        advance(0.35f);
        ASSERT_EQ(help->state(), HELP_STATE_RULES);
    }
    // A finger put down in the text area and moved by `dy` points (y up), in steps.
    void dragText(float dy) {
        engine::Rect area = help->textArea()->boundingBox();
        // A node's bounding box is given in its parent's coordinates, so the parent, not the text
        // area itself, converts the point to the window.
        engine::Point from = help->textArea()->parent()->convertToWorldSpace(
            engine::Point(area.midX(), area.minY() + area.size.height / 2));
        view->touchDown(from);
        // Eight equal moves: a `dy` of 200 goes up 25 points at a time. The last one already
        // reaches the point where the finger lifts, so the release adds no movement.
        for (int i = 1; i <= 8; ++i)
            view->touchMove(from + engine::Point(0, dy * float(i) / 8));
        view->touchUp(from + engine::Point(0, dy));
    }
    float scroll() const { return help->scrollNode()->position().y; }
    // Where the text's end sits in the window, less one unit.
    float textEndAboveUnit() const {
        // Zero means the end of the text rests exactly one unit above the window's bottom; a
        // negative value means that there is still text to scroll up.
        return help->textLabel()->convertToWorldSpace(engine::Point(0, 0)).y - help->unit();
    }

    HelpScene* help = nullptr;
};

} // namespace

TEST_F(Help, TheBackKeyInTheRulesSlidesBackAndASecondPressReturnsToTheMenu) {
    openRules();
    EXPECT_FLOAT_EQ(help->strip()->position().x, -windowSize().width) << "the rules view fills the window";
    view->pressBack();
    EXPECT_EQ(help->state(), HELP_STATE_NORMAL);
    advance(0.35f);
    EXPECT_FLOAT_EQ(help->strip()->position().x, 0);
    EXPECT_EQ(running<HelpScene>(), help);
    view->pressBack();
    EXPECT_EQ(help->state(), HELP_STATE_LEAVING);
    // A press that comes while the screen is already leaving must not disturb the change to the
    // menu, which takes place in the next frame.
    view->pressBack();
    view->advance(0);
    EXPECT_NE(running<MainScene>(), nullptr);
}

TEST_F(Help, AQuickReturnDuringTheSlideStillEndsOnTheMainView) {
    press(*view, help->rulesButton());
    // Well short of the 0.35 seconds the other tests allow for a slide, so the way back starts
    // while the strip is still moving.
    advance(0.1f);
    press(*view, help->homeButton());
    advance(0.5f);
    EXPECT_FLOAT_EQ(help->strip()->position().x, 0) << "the strip stopped between the two views";
}

TEST_F(Help, StoreAndContactOpenTheirLinksOnlyFromTheMainView) {
    // An opener that cannot be found: the bridge says so in the log, the screen
    // says so with the address, and stays.
    setenv("LEXORA_OPENER", "/nonexistent/opener", 1);
    {
        menutest::LogLines log;
        press(*view, help->storeButton());
        ASSERT_NE(help->linkFailurePopup(), nullptr);
        EXPECT_EQ(help->linkFailurePopup()->message(),
                  "Nothing could open market://details?id=org.lexora.app.");
        press(*view, help->linkFailurePopup()->okItem());
        EXPECT_EQ(help->state(), HELP_STATE_NORMAL);
        press(*view, help->contactButton());
        ASSERT_NE(help->linkFailurePopup(), nullptr);
        // The message shows the bare address, whereas the log line checked below keeps the mailto:
        // scheme.
        EXPECT_EQ(help->linkFailurePopup()->message(), "Nothing could open contact@lexora.org.");
        view->pressBack();
        EXPECT_EQ(help->state(), HELP_STATE_NORMAL) << "Back closes the message, not the screen";
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_NE(log.lines()[0].second.find("market://details?id=org.lexora.app"), std::string::npos);
        EXPECT_NE(log.lines()[1].second.find("mailto:contact@lexora.org"), std::string::npos);
        EXPECT_EQ(running<HelpScene>(), help);
    }
    // An opener that runs and reports failure by its exit status is told too, once it ends;
    // one that succeeds shows nothing.
    for (const char* opener : {"/bin/false", "/bin/true"}) {
        setenv("LEXORA_OPENER", opener, 1);
        press(*view, help->storeButton());
        // The opener is a real process that the view's clock does not drive, so this waits in real
        // time, at most 50 times 20 ms or one second, and stops early once a status is there.
        for (int i = 0; i < 50 && linkOpenStatus() == 0; ++i)
            usleep(20000);
        advance(0.5f);
        EXPECT_EQ(help->linkFailurePopup() != nullptr, std::string(opener) == "/bin/false") << opener;
        // Closes the message, so that the next opener is tried from the main view.
        if (help->linkFailurePopup()) press(*view, help->linkFailurePopup()->okItem());
    }
    // With this opener an attempt would fail and leave a log line, so a count of zero shows that
    // none was made.
    setenv("LEXORA_OPENER", "/nonexistent/opener", 1);
    menutest::LogLines log;
    openRules();
    // Called directly rather than through the buttons, so that it is the scene's state that has to
    // refuse them.
    help->redirectStoreCallback();
    help->redirectMailCallback();
    press(*view, help->homeButton());
    // The first press returns to the main view and this one leaves the screen, so the two calls
    // below meet the leaving state.
    press(*view, help->homeButton());
    help->redirectStoreCallback();
    help->redirectMailCallback();
    EXPECT_EQ(log.count("JNIHelper"), 0) << "nothing was opened in the rules view or while leaving";
}

TEST_F(Help, TheSelectedTabStaysLitAndAnotherSlidesItsChapterIn) {
    openRules();
    const auto& tabs = help->chapterTabs();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_TRUE(tabs[0]->isSelected());
    const std::string goal = help->textLabel()->string();
    EXPECT_EQ(goal, Utils::localizedString("help.scene.rules.text.goal"));

    press(*view, tabs[0]);
    EXPECT_TRUE(tabs[0]->isSelected());
    EXPECT_EQ(help->textArea()->numberOfRunningActions(), 0) << "the chapter shown is not reloaded";

    // Scrolls away from the start first; otherwise the later check for zero would pass even if a
    // new chapter kept the old position.
    dragText(200);
    ASSERT_GT(scroll(), 0) << "the goal chapter is long enough to scroll";
    press(*view, tabs[2]);
    EXPECT_FALSE(tabs[0]->isSelected());
    EXPECT_TRUE(tabs[2]->isSelected());
    // Stops partway, with the area off to the right and the text already exchanged; the next 0.35
    // seconds bring it back to its resting place.
    advance(0.3f);
    EXPECT_GE(help->textArea()->position().x, 640) << "slid out past the right edge";
    EXPECT_EQ(help->textLabel()->string(), Utils::localizedString("help.scene.rules.text.scoring"));
    EXPECT_FLOAT_EQ(scroll(), 0) << "the new chapter starts at its beginning";
    advance(0.35f);
    EXPECT_FLOAT_EQ(help->textArea()->position().x, help->unit());
}

TEST_F(Help, AShortTextStaysPutAndALongOneStopsOneUnitAboveTheWindowsBottom) {
    openRules();
    help->textLabel()->setString("A short chapter.");
    dragText(300);
    EXPECT_FLOAT_EQ(scroll(), 0);
    dragText(-300);
    EXPECT_FLOAT_EQ(scroll(), 0);

    std::string longText;
    for (int i = 0; i < 400; ++i)
        longText += "word ";
    help->textLabel()->setString(longText);
    // Makes sure that the text reaches below the limit; without this the drags would prove
    // nothing.
    ASSERT_LT(textEndAboveUnit(), 0);
    // Twenty drags of 400 points ask for 8000 in all, so it is the limit and not the length of the
    // drags that ends the movement.
    for (int i = 0; i < 20; ++i)
        dragText(400);
    EXPECT_NEAR(textEndAboveUnit(), 0, 0.01) << "dragged up to its end";
    const float end = scroll();
    dragText(50);
    EXPECT_FLOAT_EQ(scroll(), end) << "no further";
    for (int i = 0; i < 20; ++i)
        dragText(-400);
    EXPECT_FLOAT_EQ(scroll(), 0) << "and down to its start";

    // The desktop's wheel over the text keeps to the same limits; elsewhere it does nothing.
    engine::Point onText = centreOf(help->textArea());
    // Five points above the area's top edge. The text is at its start and a negative turn moves it
    // on, so a wheel wrongly accepted here would show.
    view->wheel(engine::Point(onText.x, help->textArea()->boundingBox().maxY() + 5), -40);
    EXPECT_FLOAT_EQ(scroll(), 0);
    for (int i = 0; i < 200; ++i)
        view->wheel(onText, -40);
    EXPECT_NEAR(textEndAboveUnit(), 0, 0.01);
    for (int i = 0; i < 200; ++i)
        view->wheel(onText, 40);
    EXPECT_FLOAT_EQ(scroll(), 0);
}
