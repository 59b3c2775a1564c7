// The set-up screen: the first-start defaults by language, the seat rules and
// what each change writes, the name rules, the three lists, taps against
// scrolls, the column's limits, the Back key by state and the guards.
#include "setup/ParamScene.h"
#include "MenuTestSupport.h"
#include "PlayTestSupport.h"
#include "SavingGame.h"
#include "SavingParam.h"
#include "common/LexiconShelf.h"
#include "common/MenuWidgets.h"
#include "common/MessagePopup.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "menus/MainScene.h"
#include "play/GameScene.h"

#include "engine/SettingsStore.h"

using menutest::running;
using playtest::centreOf;
using playtest::press;

namespace {

// Fixture for a set-up screen that runs in a headless window. The helpers look rows and list
// entries up by index at each call and check nothing, so a row must exist and a list must be open
// before they are used.
class SetUp : public screentest::ScreenTest {
  protected:
    // Opens the screen in the two frames it takes: the first shows the logo alone, the second
    // builds the column and drops the logo. The language is stored beforehand because the
    // first-start lexicon follows from it. The pointer returned is not an owning one; the running
    // scene holds the screen, so a pointer from an earlier open() must not be used after a new
    // one.
    ParamScene* open(const char* language = "en") {
        SavingParam::saveLanguageCode(language);
        menutest::show(*view, ParamScene::create());
        ParamScene* screen = running<ParamScene>();
        EXPECT_EQ(screen->column(), nullptr) << "only the logo on the first frame";
        view->advance(1.0f / 60);
        EXPECT_NE(screen->column(), nullptr);
        EXPECT_EQ(screen->logo(), nullptr);
        return screen;
    }
    ParamsPlayerEntity* row(ParamScene* s, int i) { return s->playerRows()[size_t(i)].get(); }
    void tapNode(const engine::Node* node) { view->tap(centreOf(node)); }
    // The cast is unchecked: it relies on the list holding menu items only, and choiceList() is
    // null while no list is open.
    engine::MenuItem* listItem(ParamScene* s, int i) {
        return static_cast<engine::MenuItem*>(s->choiceList()->children()[size_t(i)].get());
    }
    std::vector<SavedPlayerStruct> storedSeats() { return SavingParam::getPlayers(); }
    float lowerBlockY(ParamScene* s) { return s->lowerBlock()->position().y; }
};

} // namespace

TEST_F(SetUp, TheFirstStartMakesTwoSeatsAndTheLexiconOfTheLanguage) {
    for (auto [language, code] : {std::pair{"fr", "FR_ODS6"}, std::pair{"en", "US_OWL2"}}) {
        // An empty seat list is what makes a first start. Without this the second pass would find
        // the seats stored by the first one and would not choose the lexicon of its own language.
        engine::SettingsStore::shared().setString("UD_KEY_PARAM_PLAYERS", "");
        ParamScene* s = open(language);
        ASSERT_EQ(s->playerRows().size(), 2u) << language;
        EXPECT_EQ(row(s, 0)->name, "Jack");
        EXPECT_TRUE(row(s, 0)->isHuman());
        EXPECT_EQ(row(s, 0)->levelButton, nullptr);
        EXPECT_EQ(row(s, 1)->name, "Alex");
        EXPECT_EQ(row(s, 1)->level, 2);
        EXPECT_EQ(row(s, 1)->levelButtonLabel->string(), Utils::localizedString("constants.normal"));
        EXPECT_EQ(SavingParam::getDictionnaryCode(), code) << language;
        EXPECT_EQ(SavingParam::getNbPlayers(), 2);
        EXPECT_EQ(SavingParam::getBoardStyleCode(), "CLASSIC");
        std::vector<SavedPlayerStruct> seats = storedSeats();
        // Five records are stored although only two seats play; the count is a setting of its own.
        // The size is asserted first because the records are indexed up to 4 below.
        ASSERT_EQ(seats.size(), 5u);
        // (Each record's lexicon is the code stored before the first write; the
        // game reads the lexicon from the screen's own setting.)
        auto seat = [](const SavedPlayerStruct& r) {
            return r.playerType + "," + std::to_string(r.level) + "," + r.name;
        };
        EXPECT_EQ(seat(seats[0]), "MainHumanPlayer,-1,Jack");
        EXPECT_EQ(seat(seats[1]), "Bot,2,Alex");
        EXPECT_EQ(seat(seats[4]), "Bot,2,Sophie");
        // The stored code and the label shown are separate things: FR_ODS6 appears on the button
        // as "Français - ODS8".
        EXPECT_EQ(s->dictionaryLabel()->string(),
                  std::string(code) == "FR_ODS6" ? "Français - ODS8" : "English - OWL2");
        EXPECT_FALSE(s->removeButton()->isEnabled());
        EXPECT_TRUE(s->addButton()->isEnabled());
        // The main person's kind cannot change.
        tapNode(row(s, 0)->typeSprite);
        EXPECT_TRUE(row(s, 0)->isHuman());
    }
}

TEST_F(SetUp, TheAddAndRemoveButtonsAreTheBoundsAndARemovedSeatComesBackAsItWas) {
    ParamScene* s = open();
    const float lower = lowerBlockY(s);
    // One press and what must hold after it. The button is named by its getter, so it is fetched
    // from the screen again at every step and not kept across a change of the rows.
    struct Step {
        engine::MenuItem* (ParamScene::*button)() const;
        int seats;
        bool canRemove, canAdd;
    };
    // From two seats the count goes 3, 4, 5, 5, 4. The fourth step presses the add button while it
    // is disabled and expects the count to stay at five; the last shows that removing a seat
    // enables it again.
    const Step steps[] = {{&ParamScene::addButton, 3, true, true},
                          {&ParamScene::addButton, 4, true, true},
                          {&ParamScene::addButton, 5, true, false},
                          {&ParamScene::addButton, 5, true, false},
                          {&ParamScene::removeButton, 4, true, true}};
    for (const Step& step : steps) {
        press(*view, (s->*step.button)());
        EXPECT_EQ(s->nbPlayers(), step.seats);
        EXPECT_EQ(s->playerRows().size(), size_t(step.seats));
        EXPECT_EQ(s->countLabel()->string(), std::to_string(step.seats));
        EXPECT_EQ(SavingParam::getNbPlayers(), step.seats);
        EXPECT_EQ(s->removeButton()->isEnabled(), step.canRemove) << step.seats;
        EXPECT_EQ(s->addButton()->isEnabled(), step.canAdd) << step.seats;
    }
    // Each seat's row sits below the one before, and the lower block below the last.
    for (int i = 1; i < s->nbPlayers(); ++i)
        EXPECT_LT(row(s, i)->top(), row(s, i - 1)->bottom());
    // Coordinates grow upwards, so the longer column puts the block at a smaller y than it had
    // with two seats.
    EXPECT_LT(s->lowerBlock()->position().y, lower);

    // The third seat, renamed and made a person, removed and added again.
    press(*view, s->removeButton());
    // The steps ended with four seats and one more has just gone, so row 2 is now the last row and
    // the one the next removal takes.
    tapNode(row(s, 2)->nameButton);
    ASSERT_EQ(s->state(), PARAM_STATE_PLAYER_NAME);
    // Five deletions have to empty the field: a longer name would leave its first letters in front
    // of "Zoe" and the checks below would fail.
    for (int i = 0; i < 5; ++i)
        view->deleteBackward();
    view->type("Zoe");
    view->type("\n");
    tapNode(row(s, 2)->typeSprite);
    ASSERT_TRUE(row(s, 2)->isHuman());
    press(*view, s->removeButton());
    // The count is back to two, but record 2 still holds the new name and kind. Adding a seat
    // reads that record again, which is how Zoe returns as a person.
    EXPECT_EQ(storedSeats()[2], (SavedPlayerStruct{"HumanPlayer", -1, "Zoe", "US_OWL2"}))
        << "the record stays";
    EXPECT_EQ(storedSeats().size(), 5u);
    press(*view, s->addButton());
    EXPECT_EQ(row(s, 2)->name, "Zoe");
    EXPECT_TRUE(row(s, 2)->isHuman());
    // Back to two seats: the column closes up to where it was.
    press(*view, s->removeButton());
    // The value compared was taken with two seats as well, right after the screen opened.
    EXPECT_FLOAT_EQ(lowerBlockY(s), lower);
}

TEST_F(SetUp, APersonMadeAComputerGetsStrengthTwoAndPushesTheRowsBelowDown) {
    ParamScene* s = open();
    // A third seat is needed so that there is a row under Alex to be pushed down.
    press(*view, s->addButton());
    tapNode(row(s, 1)->typeSprite); // Alex becomes a person
    ASSERT_TRUE(row(s, 1)->isHuman());
    EXPECT_EQ(row(s, 1)->levelButton, nullptr);
    EXPECT_EQ(storedSeats()[1], (SavedPlayerStruct{"HumanPlayer", -1, "Alex", "US_OWL2"}));
    // Measured while Alex is a person and has no level button; the tap that follows makes the
    // difference to be checked.
    const float third = row(s, 2)->top(), lower = lowerBlockY(s);

    tapNode(row(s, 1)->typeSprite);
    ParamsPlayerEntity* alex = row(s, 1);
    ASSERT_FALSE(alex->isHuman());
    EXPECT_EQ(alex->level, 2);
    EXPECT_EQ(storedSeats()[1], (SavedPlayerStruct{"Bot", 2, "Alex", "US_OWL2"}));
    // Down by the level button and one spacing, less what of the name button hung below the icon.
    const float hang = alex->typeSprite->boundingBox().minY() - alex->nameButton->boundingBox().minY();
    const float growth = alex->levelButton->contentSize().height + s->spacing() + hang;
    // Moving down lowers y, so the old value less the new one is the growth as a positive number.
    // The next row and the lower block must move by the same amount, or the gap between them would
    // change.
    EXPECT_NEAR(third - row(s, 2)->top(), growth, 0.01);
    EXPECT_NEAR(lower - lowerBlockY(s), growth, 0.01);
    EXPECT_LT(row(s, 2)->top(), alex->bottom()) << "the next row clears the new level button";
}

TEST_F(SetUp, NamesAreUpToTenAsciiLettersAndANewLineEndsOnlyANonEmptyName) {
    ParamScene* s = open();
    // The keys go one after another into one entry. `open` tells whether the entry is still open
    // after the last of them, and `name` is what the field and the stored seat must then hold.
    struct Case {
        const char* what;
        std::vector<std::string> keys; // "\b" deletes one character
        std::string name;
        bool open;
        bool limitSaid = false; // the entry says a name holds ten letters at most
    };
    // Input that breaks a rule is refused whole, not trimmed. "ab1" and "a b" leave nothing
    // behind, so "abc" ends up alone; "xyz" after eight letters would make eleven, so the eight
    // stay. After ten letters, one deletion makes room for exactly one more, and the limit is not
    // mentioned.
    const Case cases[] = {
        {"three letters and a new line", {"\b\b\b\b", "a", "B", "c", "\n"}, "aBc", false},
        {"a new line on an empty field", {"\b\b\b\b", "\n"}, "", true},
        {"ten letters, then more", {"\b\b\b\b", "abcdefghij", "k", "L"}, "abcdefghij", true, true},
        {"one deleted lets one more in", {"\b\b\b\b", "abcdefghij", "\b", "z"}, "abcdefghiz", true},
        {"digits, blanks, punctuation, accents", {"\b\b\b\b", "7", " ", "-", "\xC3\xA9", "Q"}, "Q", true},
        {"several characters at once are held to the same rules",
         {"\b\b\b\b", "ab1", "a b", "abc"},
         "abc",
         true},
        {"a paste that would pass ten letters", {"\b\b\b\b", "abcdefgh", "xyz"}, "abcdefgh", true, true},
    };
    // All cases run on the same screen and the same seat, so each begins with the name the case
    // before it left.
    for (const Case& c : cases) {
        tapNode(row(s, 0)->nameButton);
        ASSERT_EQ(s->state(), PARAM_STATE_PLAYER_NAME) << c.what;
        ASSERT_TRUE(s->nameField()->isAttached());
        ASSERT_NE(s->nameField()->caret(), nullptr) << "the field shows where the next letter goes";
        // The case before may have ended with the notice showing; a new entry must start without
        // it.
        EXPECT_FALSE(s->nameLimitNotice()->isVisible());
        for (const std::string& key : c.keys) {
            // The string of four is a marker for emptying the field and not four deletions. It
            // sends twelve, more than the ten letters a name can have, so the field is empty
            // whatever the last case left in it.
            if (key == "\b\b\b\b") {
                for (int i = 0; i < 12; ++i)
                    view->deleteBackward();
            } else if (key == "\b") {
                view->deleteBackward();
            } else {
                view->type(key);
            }
        }
        EXPECT_EQ(s->state() == PARAM_STATE_PLAYER_NAME, c.open) << c.what;
        if (c.open) {
            EXPECT_EQ(s->nameField()->text(), c.name) << c.what;
            EXPECT_EQ(s->nameLimitNotice()->isVisible(), c.limitSaid) << c.what;
            // The caret stands right of the last letter.
            engine::Node* caret = s->nameField()->caret();
            ASSERT_NE(caret, nullptr) << c.what;
            if (!c.name.empty()) {
                EXPECT_GE(caret->position().x, s->nameField()->contentSize().width) << c.what;
            }
            // The Back key closes the entry and keeps what was typed, empty included.
            view->pressBack();
        }
        // Whether the new line or the Back key closed the entry, the result is the same: the name
        // is in the row, on its label and in the stored seat, and both the popup and the layer
        // behind it are gone.
        EXPECT_EQ(s->state(), PARAM_STATE_NORMAL) << c.what;
        EXPECT_EQ(row(s, 0)->name, c.name) << c.what;
        EXPECT_EQ(row(s, 0)->nameLabel->string(), c.name) << c.what;
        EXPECT_EQ(storedSeats()[0].name, c.name) << c.what;
        EXPECT_EQ(s->namePopup(), nullptr);
        EXPECT_EQ(s->smokeLayer(), nullptr);
    }
}

TEST_F(SetUp, ATouchOutsideTheNameEntryBringsTheKeyboardBackAndKeepsItOpen) {
    ParamScene* s = open();
    tapNode(row(s, 1)->nameButton);
    view->type("o");
    // Losing the keyboard counts as finishing, not as cancelling: the letter typed is kept.
    engine::SceneManager::shared().keyboard().dismiss();
    EXPECT_EQ(s->state(), PARAM_STATE_NORMAL) << "dismissing the keyboard ends the entry";
    EXPECT_EQ(row(s, 1)->name, "Alexo");

    tapNode(row(s, 1)->nameButton);
    // Neither this touch nor the press on the add button may reach the screen beneath, and neither
    // may end the entry.
    view->tap(engine::Point(5, 5));
    press(*view, s->addButton());
    EXPECT_EQ(s->state(), PARAM_STATE_PLAYER_NAME);
    EXPECT_TRUE(s->nameField()->isAttached());
    EXPECT_EQ(s->nbPlayers(), 2) << "the buttons under the entry do nothing";
    // Typing works only if the field still has the keyboard after both touches. The letter is
    // added to the name the first entry saved, Alexo, and the new line in the same input then
    // closes the entry.
    view->type("s\n");
    EXPECT_EQ(row(s, 1)->name, "Alexos");
}

TEST_F(SetUp, EachListWritesItsChoiceAndTheBackKeyClosesItWithoutOne) {
    ParamScene* s = open();
    // Strength: "constants.hard" is index 3; the two above the five follow it.
    tapNode(row(s, 1)->levelButton);
    ASSERT_EQ(s->state(), PARAM_STATE_PLAYER_LEVEL);
    ASSERT_EQ(s->choiceList()->children().size(), 7u);
    press(*view, s->addButton());
    EXPECT_EQ(s->nbPlayers(), 2) << "the buttons under the list do nothing";
    // The press may have fallen on the entry over the button, which closes the list.
    if (s->state() != PARAM_STATE_PLAYER_LEVEL) tapNode(row(s, 1)->levelButton);
    press(*view, listItem(s, 3));
    EXPECT_EQ(s->state(), PARAM_STATE_NORMAL);
    EXPECT_EQ(row(s, 1)->level, 3);
    EXPECT_EQ(row(s, 1)->levelButtonLabel->string(), "Hard");
    EXPECT_EQ(storedSeats()[1].level, 3);
    // The loop also shows that the list can be opened again from a strength above the first five,
    // and that the label and the stored record change together each time.
    for (auto [index, label] : {std::pair{5, "Expert"}, std::pair{6, "Champion"}}) {
        tapNode(row(s, 1)->levelButton);
        press(*view, listItem(s, index));
        EXPECT_EQ(row(s, 1)->levelButtonLabel->string(), label);
        EXPECT_EQ(storedSeats()[1].level, index);
    }

    // Lexicon: the third entry is stored by its code, shown by its label and flag.
    press(*view, s->dictionaryButton());
    ASSERT_EQ(s->choiceList()->children().size(), 3u);
    EXPECT_EQ(buttonLabel(listItem(s, 2))->string(), "English - CSW12");
    press(*view, listItem(s, 2));
    EXPECT_EQ(SavingParam::getDictionnaryCode(), "ENG_CSW12");
    EXPECT_EQ(s->dictionaryLabel()->string(), "English - CSW12");
    EXPECT_TRUE(menutest::showsFrame(s->dictionaryFlag(), "flag_uk.png"));
    // The flag must still hang on the button after the choice has changed its picture; elsewhere
    // in the scene it would not move with the button when the column scrolls.
    EXPECT_EQ(s->dictionaryFlag()->parent(), s->dictionaryButton());

    // Layout.
    press(*view, s->boardStyleButton());
    press(*view, listItem(s, 1));
    EXPECT_EQ(SavingParam::getBoardStyleCode(), "ORIGINAL");
    EXPECT_EQ(s->boardStyleLabel()->string(), Utils::localizedString("constants.original"));
    EXPECT_TRUE(menutest::showsFrame(s->boardStyleIcon(), "layout_original_icon.png"));

    // The Back key in each list: closed, nothing changed or written.
    const std::string seats = engine::SettingsStore::shared().getString("UD_KEY_PARAM_PLAYERS");
    // The plus turns each lambda into a plain function pointer, which gives the three one common
    // type, as a braced list in a for loop requires. The handlers are called directly, so it does
    // not matter where the buttons stand in the scrolled column. Inside the loop `open` is this
    // pointer and hides the fixture's method.
    for (auto open : {+[](ParamScene* p) { p->playerLevelButtonClicked(p->playerRows()[1]); },
                      +[](ParamScene* p) { p->dictionnaryButtonClicked(); },
                      +[](ParamScene* p) { p->gameBoardStyleButtonClicked(); }}) {
        open(s);
        ASSERT_NE(s->choiceList(), nullptr);
        view->pressBack();
        EXPECT_EQ(s->state(), PARAM_STATE_NORMAL);
        EXPECT_EQ(s->smokeLayer(), nullptr);
        EXPECT_NE(running<ParamScene>(), nullptr) << "the Back key in a list does not leave the screen";
    }
    // A change of scene takes effect in a frame. Running one here would bring out a change that a
    // Back key in a list had wrongly asked for.
    view->advance(0);
    EXPECT_EQ(running<ParamScene>(), s);
    EXPECT_EQ(row(s, 1)->level, 6);
    EXPECT_EQ(SavingParam::getDictionnaryCode(), "ENG_CSW12");
    EXPECT_EQ(SavingParam::getBoardStyleCode(), "ORIGINAL");
    // The whole stored text is compared, so a change to any seat's record shows, not only one to
    // the seat whose list was opened.
    EXPECT_EQ(engine::SettingsStore::shared().getString("UD_KEY_PARAM_PLAYERS"), seats);
}

// Each list marks the choice in force: the seat's strength, the lexicon, the layout.
TEST_F(SetUp, EachListMarksTheChoiceInForce) {
    ParamScene* s = open();
    const ScreenLayout::Rgb gold = ScreenLayout::currentChoiceText;
    // Gathers every entry in the gold colour rather than looking at the expected one. Comparing
    // the result with a list of one index therefore proves both that this entry is marked and that
    // no other is.
    auto marked = [&] {
        std::vector<int> found;
        for (size_t i = 0; i < s->choiceList()->children().size(); ++i)
            if (buttonLabel(listItem(s, int(i)))->color() == engine::Color3B{gold.r, gold.g, gold.b})
                found.push_back(int(i));
        return found;
    };
    tapNode(row(s, 1)->levelButton);
    EXPECT_EQ(marked(), std::vector<int>{2}) << "a new computer seat plays at strength 2";
    press(*view, listItem(s, 4));
    tapNode(row(s, 1)->levelButton);
    EXPECT_EQ(marked(), std::vector<int>{4});
    view->pressBack();
    press(*view, s->dictionaryButton());
    EXPECT_EQ(marked(), std::vector<int>{s->dictionaryIndex()});
    // The screen opened with the English lexicon, entry 1, so choosing entry 2 makes the mark
    // move.
    press(*view, listItem(s, 2));
    press(*view, s->dictionaryButton());
    EXPECT_EQ(marked(), std::vector<int>{2});
    view->pressBack();
    press(*view, s->boardStyleButton());
    EXPECT_EQ(marked(), std::vector<int>{s->boardStyleIndex()});
}

TEST_F(SetUp, TheAutoZoomBoxTogglesTheSettingAndItsPicture) {
    ParamScene* s = open();
    EXPECT_TRUE(menutest::showsFrame(s->autozoomButton()->normalImage(), "checkbox_on.png"));
    // Calls the handler directly, so this covers the setting and the picture but not the touch on
    // the box. The second call below must bring the setting back to on.
    s->checkboxAutozoomClicked();
    EXPECT_FALSE(SavingParam::isAutozoomBoardActivated());
    EXPECT_TRUE(menutest::showsFrame(s->autozoomButton()->normalImage(), "checkbox_off.png"));
    s->checkboxAutozoomClicked();
    EXPECT_TRUE(SavingParam::isAutozoomBoardActivated());
}

// "Hints allowed" is off until chosen; the game the set-up starts takes the
// choice and saves it with the game.
TEST_F(SetUp, TheHintsBoxChoosesHintsForTheGameItStarts) {
    ParamScene* s = open();
    EXPECT_FALSE(SavingParam::areHintsAllowed());
    EXPECT_TRUE(menutest::showsFrame(s->hintsButton()->normalImage(), "checkbox_off.png"));
    press(*view, s->hintsButton());
    EXPECT_TRUE(SavingParam::areHintsAllowed());
    EXPECT_TRUE(menutest::showsFrame(s->hintsButton()->normalImage(), "checkbox_on.png"));
    s->playCallback();
    // Gives the game screen up to three frames to appear and stops as soon as it does. The bound
    // keeps a game that never opens from hanging the test; the assertion after the loop then
    // reports it.
    for (int i = 0; i < 3 && !GameScene::getInstance(); ++i)
        view->advance(0.1f);
    GameScene* game = GameScene::getInstance();
    ASSERT_TRUE(game);
    // The game's own data may be read only once it is loaded, and two more frames must be enough
    // for that.
    view->advance(0);
    view->advance(0);
    ASSERT_TRUE(game->isLoaded());
    EXPECT_TRUE(game->getHints().allowed);
    // Read through the saved game and not through the screen, so this fails if the choice reached
    // the game but was not stored with it.
    EXPECT_TRUE(SavingGame::getHints().allowed) << "saved with the game";
}

TEST_F(SetUp, ATouchThatMovesMoreThanTenPointsScrollsInsteadOfOpeningTheName) {
    ParamScene* s = open();
    for (int i = 0; i < 3; ++i)
        press(*view, s->addButton());
    // Taken after the seats are added, since the rows may move with them. Both touches start from
    // this point, so the tap and the scroll differ only in how far the finger goes.
    engine::Point start = centreOf(row(s, 1)->nameButton);
    // Nine points up and back: a tap.
    view->touchDown(start);
    view->touchMove(start + engine::Point(0, 9));
    view->touchUp(start);
    EXPECT_EQ(s->state(), PARAM_STATE_PLAYER_NAME);
    view->pressBack();
    // Twelve points in one jump: a scroll.
    const float y = s->column()->position().y;
    view->touchDown(start);
    view->touchMove(start + engine::Point(0, 12));
    view->touchUp(start + engine::Point(0, 12));
    EXPECT_EQ(s->state(), PARAM_STATE_NORMAL);
    // The column follows the finger for the full twelve points; the ten that tell a scroll from a
    // tap are not taken off.
    EXPECT_FLOAT_EQ(s->column()->position().y, y + 12);
}

// At this height the column with two seats is shorter than the window, which leaves it no distance
// to scroll.
class SetUpInATallWindow : public SetUp {
  protected:
    engine::Size windowSize() const override { return engine::Size(640, 1900); }
};

TEST_F(SetUpInATallWindow, AColumnShorterThanTheWindowCannotBeDragged) {
    ParamScene* s = open();
    // Dragged up and then down by 400 points, far beyond what still counts as a tap, so a column
    // that stays at 0 is held by its limits and not by the tap rule.
    playtest::drag(*view, engine::Point(600, 900), engine::Point(600, 1300));
    EXPECT_FLOAT_EQ(s->column()->position().y, 0);
    playtest::drag(*view, engine::Point(600, 1300), engine::Point(600, 900));
    EXPECT_FLOAT_EQ(s->column()->position().y, 0);
}

TEST_F(SetUp, ALongColumnScrollsBetweenItsStartAndItsEndAndClosesUpWhenSeatsGo) {
    ParamScene* s = open();
    for (int i = 0; i < 3; ++i)
        press(*view, s->addButton());
    // The y in the window at which the column ends: the bottom of the main-menu button less a
    // quarter of its height as a margin. With a button 80 high whose bottom is at 20, the end is
    // at 0, exactly on the window's edge. A negative value means that part of the column is hidden
    // below. It is computed anew at each call, so it follows every scroll and every removed seat.
    auto end = [&] {
        engine::MenuItem* button = s->mainMenuButton();
        return button->convertToWorldSpace(engine::Point(0, 0)).y - button->contentSize().height / 4;
    };
    ASSERT_LT(end(), 0) << "five seats make the column longer than the window";
    // Six drags ask for 3600 points in all, and the limit must cut that short at the column's end.
    for (int i = 0; i < 6; ++i)
        playtest::drag(*view, engine::Point(600, 100), engine::Point(600, 700));
    EXPECT_NEAR(end(), 0, 0.01) << "the column's end stops on the window's bottom";
    const float bottom = s->column()->position().y;
    playtest::drag(*view, engine::Point(600, 100), engine::Point(600, 300));
    EXPECT_FLOAT_EQ(s->column()->position().y, bottom);

    // Seats removed at the bottom: the column comes back down, never past its start.
    press(*view, s->removeButton());
    EXPECT_NEAR(end(), 0, 0.01) << "no empty space under the main-menu button";
    press(*view, s->removeButton());
    press(*view, s->removeButton());
    // Two seats still make a column longer than this window: it stays on its end.
    EXPECT_GT(s->column()->position().y, 0);
    EXPECT_NEAR(end(), 0, 0.01);

    for (int i = 0; i < 6; ++i)
        playtest::drag(*view, engine::Point(600, 700), engine::Point(600, 100));
    EXPECT_FLOAT_EQ(s->column()->position().y, 0) << "dragged down to its start";

    // The desktop's wheel keeps to the same limits.
    for (int i = 0; i < 40; ++i)
        view->wheel(engine::Point(320, 480), -40);
    EXPECT_NEAR(end(), 0, 0.01);
    for (int i = 0; i < 40; ++i)
        view->wheel(engine::Point(320, 480), 40);
    EXPECT_FLOAT_EQ(s->column()->position().y, 0);
    // Not while a list is open.
    press(*view, s->dictionaryButton());
    // The column is at its start and the wheel turns the way that moved it before, so a y still at
    // 0 shows that the open list holds it.
    view->wheel(engine::Point(320, 480), -40);
    EXPECT_FLOAT_EQ(s->column()->position().y, 0);
}

TEST_F(SetUp, PlayMarksTheSavedGameNotToBeResumedAndWritesNothingElse) {
    ParamScene* s = open();
    menutest::writeSavedGame(true);
    ASSERT_TRUE(SavingGame::couldRestoreGame());
    // Both marks are set before the press; otherwise the two checks for false below would pass
    // without the play button doing anything.
    SavingGame::setDoRestoreGame(true);
    const std::string seats = engine::SettingsStore::shared().getString("UD_KEY_PARAM_PLAYERS");
    // Made only now, so the lines written while the set-up screen was opening are not counted.
    menutest::LogLines log;
    // The first press starts the change of screen. The two callbacks and the Back key after it ask
    // again before a frame has run, and the leaving state must ignore them all.
    press(*view, s->playButton());
    s->playCallback();
    s->mainMenuCallback();
    view->pressBack();
    EXPECT_EQ(s->state(), PARAM_STATE_LEAVING);
    EXPECT_FALSE(SavingGame::couldRestoreGame());
    EXPECT_FALSE(SavingGame::doRestoreGame());
    EXPECT_EQ(engine::SettingsStore::shared().getString("UD_KEY_PARAM_PLAYERS"), seats);
    EXPECT_EQ(SavingParam::getNbPlayers(), 2);
    view->advance(0);
    // A single change writes three lines with this tag; a second one would add its own.
    EXPECT_EQ(log.count("Utils"), 3) << "one screen change, not several";
}

// A browser fetches the lexicons as they are needed (the desktop has every one
// in place, and nothing of this shows there).
class SetUpFetchingLexicons : public SetUp {
  protected:
    // The parent fixture is itself named SetUp, so SetUp::SetUp() would name its constructor. The
    // call goes to ScreenTest instead, which loses nothing as the parent adds no set-up step of
    // its own.
    void SetUp() override {
        screentest::ScreenTest::SetUp();
        // The callback only notes what was asked for and fetches nothing, so a lexicon changes its
        // state just when a test reports it. en_csw12 gets no report here and is the one never
        // fetched.
        LexiconShelf::fetchOnDemand([this](const std::string& name) { asked.push_back(name); });
        LexiconShelf::report("fr_ods6", LexiconShelf::State::InPlace);
        LexiconShelf::report("us_owl2", LexiconShelf::State::Kept);
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture, which is gone after the test, so the shelf
        // is put back before the fixture ends.
        LexiconShelf::reset();
        screentest::ScreenTest::TearDown();
    }
    // The notes of the lexicon list, entry by entry ("" for none).
    std::vector<std::string> notes(ParamScene* s) {
        press(*view, s->dictionaryButton());
        std::vector<std::string> found;
        for (size_t i = 0; i < s->choiceList()->children().size(); ++i) {
            engine::Label* note = widgets::choiceNote(listItem(s, int(i)));
            found.push_back(note ? note->string() : "");
        }
        // Closed with the Back key, which leaves the chosen lexicon as it was, so notes can be
        // read repeatedly in one test.
        view->pressBack();
        return found;
    }
    // Chooses the third lexicon, which is not in place. The shelf knows it by its file name,
    // en_csw12, not by the stored code ENG_CSW12. A failed assertion here ends only this helper,
    // and the calling test goes on.
    void chooseCsw(ParamScene* s) {
        press(*view, s->dictionaryButton());
        press(*view, listItem(s, 2));
        ASSERT_EQ(SavingParam::getDictionnaryFile(), "en_csw12");
    }
    MessagePopup* message(ParamScene* s) { return s->popups().popupAs<MessagePopup>(); }
    // The names requested, in order and with repeats, so a second request for the same lexicon can
    // be seen.
    std::vector<std::string> asked;
};

TEST_F(SetUpFetchingLexicons, TheListMarksTheLexiconsThatNeedTheNetwork) {
    ParamScene* s = open();
    const std::string network = Utils::localizedString("params.scene.dictionary.needs.network");
    EXPECT_EQ(notes(s), (std::vector<std::string>{"", "", network})) << "in place, kept, never fetched";
    LexiconShelf::report("en_csw12", LexiconShelf::State::Fetching);
    EXPECT_EQ(notes(s),
              (std::vector<std::string>{"", "", Utils::localizedString("params.scene.dictionary.fetching")}));
    LexiconShelf::report("en_csw12", LexiconShelf::State::Unreachable);
    EXPECT_EQ(notes(s), (std::vector<std::string>{"", "", network})) << "offline";
    // Forgets the reports as well as the callback: even the lexicon just called unreachable has no
    // note afterwards.
    LexiconShelf::reset();
    EXPECT_EQ(notes(s), (std::vector<std::string>{"", "", ""})) << "the desktop: every lexicon in place";
    EXPECT_TRUE(asked.empty()) << "opening the list fetches nothing";
}

TEST_F(SetUpFetchingLexicons, StartWaitsForALexiconNotInPlaceAndOpensTheGameOnceItIsThere) {
    ParamScene* s = open();
    chooseCsw(s);
    press(*view, s->playButton());
    EXPECT_EQ(s->state(), PARAM_STATE_LEXICON_WAIT);
    EXPECT_EQ(s->choiceList(), nullptr) << "the lexicon list went with its layer";
    ASSERT_NE(message(s), nullptr);
    EXPECT_EQ(message(s)->title(), "English - CSW12");
    EXPECT_EQ(message(s)->message(), Utils::localizedString("params.scene.dictionary.wait.network"));
    // The press on the play button is what asks for the lexicon; choosing it in the list did not,
    // or the name would be here twice.
    EXPECT_EQ(asked, std::vector<std::string>{"en_csw12"});
    LexiconShelf::report("en_csw12", LexiconShelf::State::Fetching);
    view->advance(1);
    EXPECT_EQ(s->state(), PARAM_STATE_LEXICON_WAIT) << "still on its way";
    EXPECT_EQ(running<ParamScene>(), s);
    LexiconShelf::report("en_csw12", LexiconShelf::State::InPlace);
    // The first step gives the wait time to notice that the lexicon has come, and the second runs
    // the frame in which the game's screen takes over.
    view->advance(0.2f);
    view->advance(0);
    EXPECT_NE(running<GameScene>(), nullptr);
    // The long wait asked once only and did not repeat the request as time passed.
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(SetUpFetchingLexicons, ALexiconThatCannotComeSaysItNeedsTheNetworkAndTheWaitCanBeGivenUp) {
    ParamScene* s = open();
    chooseCsw(s);
    // Offline: the fetch fails, the wait turns into the notice, OK goes back to the set-up.
    press(*view, s->playButton());
    // Stands for a failed fetch, as the callback itself never answers.
    LexiconShelf::report("en_csw12", LexiconShelf::State::Unreachable);
    view->advance(0.2f);
    EXPECT_EQ(s->state(), PARAM_STATE_LEXICON_UNREACHABLE);
    ASSERT_NE(message(s), nullptr);
    EXPECT_EQ(
        message(s)->message(),
        fillFormat(Utils::localizedString("params.scene.dictionary.unreachable.format"), "English - CSW12"));
    press(*view, message(s)->okItem());
    EXPECT_EQ(s->state(), PARAM_STATE_NORMAL);
    EXPECT_FALSE(s->popups().isOpen());
    // Start again asks again (the network may be back); Back and Cancel give the wait up.
    press(*view, s->playButton());
    EXPECT_EQ(asked, (std::vector<std::string>{"en_csw12", "en_csw12"}));
    view->pressBack();
    EXPECT_EQ(s->state(), PARAM_STATE_NORMAL);
    press(*view, s->playButton());
    press(*view, message(s)->button(0));
    EXPECT_EQ(s->state(), PARAM_STATE_NORMAL);
    // A lexicon that arrives after the wait was given up opens nothing by itself.
    LexiconShelf::report("en_csw12", LexiconShelf::State::InPlace);
    // Half a second is more than the 0.2 that was enough for a live wait to act, so a wait still
    // running would have left the screen by now.
    view->advance(0.5f);
    view->advance(0);
    EXPECT_EQ(running<ParamScene>(), s);
    // A kept lexicon is waited for too, without a word of the network.
    press(*view, s->dictionaryButton());
    // Entry 1 is us_owl2, reported as kept when the fixture was set up. Kept is not yet in place,
    // so the play button still has to wait for it.
    press(*view, listItem(s, 1));
    press(*view, s->playButton());
    ASSERT_NE(message(s), nullptr);
    EXPECT_EQ(message(s)->message(), Utils::localizedString("params.scene.dictionary.wait"));
}

TEST_F(SetUp, TheBackKeyReturnsToTheMenuOnlyWhenNoPopupIsOpen) {
    ParamScene* s = open();
    tapNode(row(s, 1)->levelButton);
    view->pressBack();
    EXPECT_EQ(s->state(), PARAM_STATE_NORMAL);
    EXPECT_EQ(row(s, 1)->level, 2) << "the row is unchanged";
    // Runs the frame in which a change of scene would show, to prove that the first Back key
    // closed the list and nothing more.
    view->advance(0);
    EXPECT_EQ(running<ParamScene>(), s);
    view->pressBack();
    EXPECT_EQ(s->state(), PARAM_STATE_LEAVING);
    // Pressed again while the change is already under way; the menu must still be what comes next.
    view->pressBack();
    view->advance(0);
    EXPECT_NE(running<MainScene>(), nullptr);
}

TEST_F(SetUp, TheBackKeyWhileOnlyTheLogoShowsLeavesAndTheColumnIsNeverBuilt) {
    SavingParam::saveLanguageCode("en");
    // open() cannot be used here, because it runs the second frame, and that is the one that
    // builds the column.
    menutest::show(*view, ParamScene::create());
    ParamScene* s = running<ParamScene>();
    ASSERT_EQ(s->column(), nullptr);
    view->pressBack();
    EXPECT_EQ(s->state(), PARAM_STATE_LEAVING);
    // Two full frames, enough to build the column if leaving did not prevent it. The screen may be
    // gone after them, so only the running scene and the stored settings are checked from here on.
    view->advance(1.0f / 60);
    view->advance(1.0f / 60);
    EXPECT_NE(running<MainScene>(), nullptr);
    EXPECT_TRUE(SavingParam::getPlayers().empty())
        << "the first-start defaults were not written by a screen left";
}

TEST_F(SetUp, AStoredListCutShortOrACountOutOfBoundsIsMadeWhole) {
    // Two records where five belong, one with strength 9, and a count of 7. Opening must bring the
    // count down to 5 and the strength to 6, the last index of the list, and fill records 2 to 4
    // with the default seats while keeping those that were stored.
    SavingParam::savePlayers({{"MainHumanPlayer", -1, "Ann", "US_OWL2"}, {"Bot", 9, "Bob", "US_OWL2"}});
    SavingParam::saveNbPlayers(7);
    ParamScene* s = open();
    EXPECT_EQ(s->nbPlayers(), 5);
    ASSERT_EQ(s->playerRows().size(), 5u);
    EXPECT_EQ(row(s, 1)->level, 6) << "a strength beyond the list is the strongest";
    EXPECT_EQ(row(s, 4)->name, "Sophie");
    EXPECT_FALSE(s->addButton()->isEnabled());
}

namespace {

// The set-up screen at the window sizes of the four resource sets.
class SetUpAtSize : public SetUp, public ::testing::WithParamInterface<engine::Size> {
  protected:
    engine::Size windowSize() const override { return GetParam(); }
};

// A text beside a picture keeps clear of it and of the button's rounded right
// end by the picture's own margin from the left end.
void expectClearOfPictureAndEnd(const engine::Node* text, const engine::Node* picture, const char* what) {
    const engine::Node* button = picture->parent();
    // The boxes below are relative to the parent, so they can be compared only if both nodes sit
    // on the same button.
    ASSERT_EQ(text->parent(), button) << what;
    // With a picture from 10 to 50 on a button 200 wide the margin is 10, and the text must lie
    // between 60 and 190. Half a point is allowed for rounding.
    const float margin = picture->boundingBox().minX();
    EXPECT_GE(text->boundingBox().minX(), picture->boundingBox().maxX() + margin - 0.5f) << what;
    EXPECT_LE(text->boundingBox().maxX(), button->contentSize().width - margin + 0.5f) << what;
}

} // namespace

TEST_P(SetUpAtSize, EveryLexiconNameFitsBesideItsFlag) {
    ParamScene* s = open("fr");
    // Each pass checks all three entries in the open list, then chooses one and checks it again on
    // the screen's own button, where the width may differ.
    for (int lexicon = 0; lexicon < 3; ++lexicon) {
        press(*view, s->dictionaryButton());
        ASSERT_EQ(s->state(), PARAM_STATE_DICTIONARY);
        for (int i = 0; i < 3; ++i) {
            engine::MenuItem* entry = listItem(s, i);
            const engine::Sprite* flag = nullptr;
            // An entry can have other sprites among its children, so the flag is recognised by its
            // z-order of 1. A change to that order in the list has to be made here too.
            for (auto& child : entry->children())
                if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && child->zOrder() == 1)
                    flag = sprite;
            ASSERT_NE(flag, nullptr);
            expectClearOfPictureAndEnd(buttonLabel(entry), flag, buttonLabel(entry)->string().c_str());
        }
        press(*view, listItem(s, lexicon));
        expectClearOfPictureAndEnd(s->dictionaryLabel(), s->dictionaryFlag(),
                                   s->dictionaryLabel()->string().c_str());
    }
}

TEST_P(SetUpAtSize, TheSevenStrengthsFitTheWindowUnderTheListsTitle) {
    for (const char* language : {"fr", "en"}) {
        ParamScene* s = open(language);
        tapNode(row(s, 1)->levelButton);
        ASSERT_EQ(s->state(), PARAM_STATE_PLAYER_LEVEL);
        ASSERT_EQ(s->choiceList()->children().size(), 7u);
        for (int i = 0; i < 7; ++i) {
            const engine::Rect box = listItem(s, i)->boundingBox();
            EXPECT_GE(box.minY(), 0) << language << " strength " << i;
            EXPECT_LE(box.maxY(), windowSize().height) << language << " strength " << i;
            EXPECT_LE(buttonLabel(listItem(s, i))->boundingBox().size.width, box.size.width)
                << language << " strength " << i;
        }
        press(*view, listItem(s, 6));
        EXPECT_EQ(storedSeats()[1].level, 6);
    }
}

TEST_P(SetUpAtSize, ATenLetterNameFitsItsButton) {
    ParamScene* s = open();
    for (int seat : {0, 1}) {
        tapNode(row(s, seat)->nameButton);
        ASSERT_EQ(s->state(), PARAM_STATE_PLAYER_NAME);
        // Twelve deletions empty the field whatever its name, since a name has ten letters at
        // most. Anything left over would make the ten letters typed next exceed the limit.
        for (int i = 0; i < 12; ++i)
            view->deleteBackward();
        // W is among the widest letters, so ten of them put the fitting to a hard test.
        view->type("Wwwwwwwwww\n");
        ASSERT_EQ(s->state(), PARAM_STATE_NORMAL);
        const engine::Rect text = row(s, seat)->nameLabel->boundingBox();
        const float width = row(s, seat)->nameButton->contentSize().width;
        // The text must keep to the middle eight tenths of the button: from 20 to 180 on one 200
        // wide, give or take half a point.
        EXPECT_GE(text.minX(), width * 0.1f - 0.5f) << seat;
        EXPECT_LE(text.maxX(), width * 0.9f + 0.5f) << seat;
    }
    // A screen built with the long names stored shows them as fitted too.
    ParamScene* again = open();
    // The names now come from the stored seats and not from an entry, so this covers the fitting
    // done while the rows are built. The 0.8 is the room between the two bounds used above.
    EXPECT_LE(row(again, 1)->nameLabel->boundingBox().size.width,
              row(again, 1)->nameButton->contentSize().width * 0.8f + 0.5f);
}

// Runs each of the three tests above at the four sizes, twelve runs in all. The size reaches the
// window through windowSize(), which returns the parameter.
INSTANTIATE_TEST_SUITE_P(ResourceSets, SetUpAtSize,
                         ::testing::Values(engine::Size(320, 480), engine::Size(640, 960),
                                           engine::Size(768, 1024), engine::Size(1536, 2048)));
