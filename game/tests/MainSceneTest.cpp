// The main menu: the language of the first start, the continue button, the
// language popup, the Back key and the guard against a second screen change.
#include "menus/MainScene.h"
#include "MenuTestSupport.h"
#include "PlayTestSupport.h"
#include "SavingGame.h"
#include "SavingParam.h"
#include "common/LexiconShelf.h"
#include "common/MenuWidgets.h"
#include "common/MessagePopup.h"
#include "common/PopupParts.h"
#include "common/Utils.h"
#include "common/WordJudgeView.h"
#include "menus/StatisticsScene.h"
#include "setup/ParamScene.h"

#include "engine/Application.h"
#include "engine/SettingsStore.h"

using menutest::running;
using playtest::press;

namespace {

// Opens main menus on settings that each test prepares first, then reads the result from the
// running scene: its state, its button labels and the flag on the language button. A press that
// changes the screen takes effect only in the next frame, which the tests bring about with
// `view->advance(0)`.
class MainMenu : public screentest::ScreenTest {
  protected:
    void TearDown() override {
        // The desktop language, the lexicon shelf and the exit request live outside the view, so
        // they are put back here, also after a test that failed halfway.
        menutest::setDesktopLanguage(nullptr);
        LexiconShelf::reset();
        engine::clearExitRequest();
        ScreenTest::TearDown();
    }
    // May be called several times in one test. Each call puts a new scene in place of the last, so
    // the pointer from an earlier call must no longer be used.
    MainScene* openMenu() {
        menutest::show(*view, MainScene::create());
        return running<MainScene>();
    }
    // The flag is the first sprite among the language button's children; null if there is none.
    static const engine::Node* flagOf(const MainScene* menu) {
        for (auto& child : menu->languageButton()->children())
            if (dynamic_cast<engine::Sprite*>(child.get())) return child.get();
        return nullptr;
    }
    static std::string newGameText(const MainScene* menu) {
        return buttonLabel(menu->button(MainScene::NEW_GAME))->string();
    }
};

} // namespace

TEST_F(MainMenu, TheFirstStartTakesTheDesktopsLanguageAndKeepsItAfterwards) {
    struct Case {
        const char* lang;
        const char* stored;
        const char* flag;
        const char* newGame;
    };
    // Only the part before the underscore decides, so fr_CA gives French just as fr_FR does.
    // German, "C" and a missing variable all end up as English.
    const Case cases[] = {
        {"fr_FR.UTF-8", "fr", "flag_french.png", "Nouvelle partie"},
        {"fr_CA", "fr", "flag_french.png", "Nouvelle partie"},
        {"de_DE.UTF-8", "en", "flag_uk.png", "New game"},
        {"en_US.UTF-8", "en", "flag_uk.png", "New game"},
        {"C", "en", "flag_uk.png", "New game"},
        {nullptr, "en", "flag_uk.png", "New game"},
    };
    for (const Case& c : cases) {
        // Undoes what the previous case stored, so that every case chooses from the desktop's
        // language again.
        engine::SettingsStore::shared().setString("UD_KEY_PARAM_LANGUAGE", "");
        menutest::setDesktopLanguage(c.lang);
        MainScene* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        const char* what = c.lang ? c.lang : "(no LANG)";
        EXPECT_EQ(SavingParam::getLanguageCode(), c.stored) << what;
        EXPECT_TRUE(menutest::showsFrame(flagOf(menu), c.flag)) << what;
        EXPECT_EQ(newGameText(menu), c.newGame) << what;
        // Once stored, the desktop's language no longer matters.
        menutest::setDesktopLanguage(std::string(c.stored) == "fr" ? "en_GB" : "fr_FR");
        // The desktop now names the other language, en_GB after "fr" and fr_FR after "en", so a
        // menu that asked it again would show the wrong label.
        menu = openMenu();
        EXPECT_EQ(SavingParam::getLanguageCode(), c.stored) << what;
        EXPECT_EQ(newGameText(menu), c.newGame) << what;
    }
}

TEST_F(MainMenu, AStoredLanguageOutsideTheTableShowsTheFirstLanguageRatherThanEmptyLabels) {
    SavingParam::saveLanguageCode("xx");
    MainScene* menu = openMenu();
    // Index 0 is French. This differs from an unsupported desktop language on the first start,
    // which gives English.
    EXPECT_EQ(menu->languageIndex(), 0);
    EXPECT_TRUE(menutest::showsFrame(flagOf(menu), "flag_french.png"));
    EXPECT_EQ(newGameText(menu), "Nouvelle partie");
    EXPECT_EQ(SavingParam::getLanguageCode(), "xx") << "the stored code is left as it is";
}

TEST_F(MainMenu, ContinueIsOfferedOnlyForAResumableGameThatIsSound) {
    struct Case {
        const char* what;
        // `sound` is whether the written save passes its check, `resumable` is the flag stored
        // beside it, and `offered` is the expected result, true only when the other three are.
        bool save, sound, resumable, offered;
    };
    const Case cases[] = {
        {"no saved game", false, false, false, false},
        {"a finished game", true, true, false, false},
        {"a resumable game that fails the check", true, false, true, false},
        {"a resumable sound game", true, true, true, true},
    };
    for (const Case& c : cases) {
        // The shared store is dropped before its file is removed, so that nothing read earlier
        // reaches the next case. The language goes with the file and has to be saved again.
        engine::SettingsStore::resetShared();
        std::filesystem::remove(home / "settings.db");
        SavingParam::saveLanguageCode("en");
        if (c.save) menutest::writeSavedGame(c.sound);
        // Set apart from the save itself, which makes the third case possible: the flag says yes
        // while the saved game fails its check.
        SavingGame::setCouldRestoreGame(c.resumable);
        MainScene* menu = openMenu();
        engine::MenuItem* button = menu->button(MainScene::CONTINUE);
        EXPECT_EQ(button->isEnabled(), c.offered) << c.what;
        // Shown, half transparent, rather than hidden.
        EXPECT_TRUE(button->isVisible()) << c.what;
        press(*view, button);
        EXPECT_EQ(menu->state(), c.offered ? MENU_STATE_LEAVING : MENU_STATE_NORMAL) << c.what;
        // The press hands the request to restore over through this flag, so a refused press must
        // leave it unset.
        EXPECT_EQ(SavingGame::doRestoreGame(), c.offered) << c.what;
        view->advance(0);
        if (!c.offered) {
            EXPECT_EQ(running<MainScene>(), menu) << c.what << ": the press did something";
        }
        // Cleared so that the next case's check cannot see the request made in this one.
        SavingGame::setDoRestoreGame(false);
    }
}

TEST_F(MainMenu, TheLanguagePopupClosesOnTheSameLanguageAndRebuildsTheMenuOnTheOther) {
    SavingParam::saveLanguageCode("en");
    MainScene* menu = openMenu();
    press(*view, menu->languageButton());
    ASSERT_EQ(menu->state(), MENU_STATE_LANGUAGE);
    ASSERT_NE(menu->languageList(), nullptr);
    ASSERT_EQ(menu->languageList()->children().size(), 2u);
    // The buttons under the dark background stay touchable and do nothing.
    press(*view, menu->button(MainScene::NEW_GAME));
    // A press that got through would have changed the state to leaving.
    EXPECT_EQ(menu->state(), MENU_STATE_LANGUAGE);

    // The list keeps the order of the language table: French at 0, English at 1.
    auto* english = static_cast<engine::MenuItem*>(menu->languageList()->children()[1].get());
    EXPECT_EQ(buttonLabel(english)->string(), "English");
    press(*view, english);
    view->advance(0);
    EXPECT_EQ(running<MainScene>(), menu) << "the language in use does not rebuild the menu";
    EXPECT_EQ(menu->state(), MENU_STATE_NORMAL);
    // The dark background must go with the popup.
    EXPECT_EQ(menu->smokeLayer(), nullptr);

    press(*view, menu->languageButton());
    auto* french = static_cast<engine::MenuItem*>(menu->languageList()->children()[0].get());
    press(*view, french);
    // The new code is stored during the press itself, before the frame that brings in the rebuilt
    // menu.
    EXPECT_EQ(SavingParam::getLanguageCode(), "fr");
    view->advance(0);
    MainScene* rebuilt = running<MainScene>();
    ASSERT_NE(rebuilt, nullptr);
    // `menu` serves only as an address to compare here, since its scene has been replaced.
    EXPECT_NE(rebuilt, menu);
    EXPECT_EQ(newGameText(rebuilt), "Nouvelle partie");
    EXPECT_TRUE(menutest::showsFrame(flagOf(rebuilt), "flag_french.png"));
}

TEST_F(MainMenu, TheBackKeyEndsTheProgramOrOnlyClosesThePopup) {
    MainScene* menu = openMenu();
    press(*view, menu->languageButton());
    view->pressBack();
    EXPECT_FALSE(engine::exitRequested()) << "with the popup open the Back key only closes it";
    EXPECT_EQ(menu->state(), MENU_STATE_NORMAL);
    EXPECT_EQ(menu->smokeLayer(), nullptr);
    view->pressBack();
    // Leaving is only a request that the test can read, so the test program runs on; TearDown
    // clears it.
    EXPECT_TRUE(engine::exitRequested());
}

TEST_F(MainMenu, ASecondPressDuringAScreenChangeDoesNothing) {
    MainScene* menu = openMenu();
    press(*view, menu->button(MainScene::STATISTICS));
    EXPECT_EQ(menu->state(), MENU_STATE_LEAVING);
    // Still the running scene until the next frame: nothing on it acts any more.
    menu->newGameCallback();
    menu->helpCallback();
    menu->languageButtonClicked();
    // Back would ask to end the program from the normal state, so this shows that the leaving
    // state holds it off too.
    view->pressBack();
    EXPECT_FALSE(engine::exitRequested());
    view->advance(0);
    // The first choice wins: the statistics screen arrives in spite of the later calls.
    EXPECT_NE(running<StatisticsScene>(), nullptr);
}

// The word judge from the main menu: on the lexicon chosen in the set-up, words
// typed at the keyboard (lower case goes in as upper case, other characters are
// refused) are judged on Return or Check, the newest first; Back and Close end it.
TEST_F(MainMenu, TheWordJudgeTellsEachTypedWordValidOrNotInTheSetUpsLexicon) {
    SavingParam::saveLanguageCode("en");
    SavingParam::saveDictionnaryCode("US_OWL2");
    MainScene* menu = openMenu();
    press(*view, menu->button(MainScene::WORD_JUDGE));
    ASSERT_EQ(menu->state(), MENU_STATE_JUDGE);
    // Named with an underscore because `view` is already the fixture's window. The judge is found
    // by its type among the menu's children.
    WordJudgeView* view_ = nullptr;
    for (auto& child : menu->children())
        if (auto* v = dynamic_cast<WordJudgeView*>(child.get())) view_ = v;
    ASSERT_TRUE(view_);
    view->type("ca-t");
    EXPECT_EQ(view_->field()->text(), "CAT");
    // Return judges CAT and empties the field; otherwise the next result would read CATQZXV.
    view->type("\n");
    view->type("qzxv");
    press(*view, view_->checkItem());
    EXPECT_EQ(view_->results(), (std::vector<std::string>{"QZXV: not valid", "CAT: valid"}));
    // Asked directly, without the field, which would have turned the letters into upper case:
    // `isValid` takes lower case as well, and an empty word is not valid.
    EXPECT_TRUE(view_->isValid("qi"));
    EXPECT_FALSE(view_->isValid(""));
    view->pressBack();
    EXPECT_EQ(menu->state(), MENU_STATE_NORMAL);
    press(*view, menu->button(MainScene::WORD_JUDGE));
    // The judge was opened anew, so the old pointer is replaced before Close is pressed.
    for (auto& child : menu->children())
        if (auto* v = dynamic_cast<WordJudgeView*>(child.get())) view_ = v;
    press(*view, view_->closeItem());
    EXPECT_EQ(menu->state(), MENU_STATE_NORMAL);
}

// In a browser a lexicon may not be on the device yet: the judge cannot read it,
// so the menu asks for it and says why instead (a missing file would end the game).
TEST_F(MainMenu, TheWordJudgeOfALexiconNotInPlaceAsksForItAndSaysWhy) {
    std::vector<std::string> asked;
    // Stands in for the download: it only notes the names asked for, and the states are reported
    // by hand below.
    LexiconShelf::fetchOnDemand([&asked](const std::string& name) { asked.push_back(name); });
    SavingParam::saveLanguageCode("en");
    SavingParam::saveDictionnaryCode("US_OWL2");
    MainScene* menu = openMenu();
    const struct {
        LexiconShelf::State state;
        std::string says;
    } cases[] = {
        {LexiconShelf::State::NotFetched, Utils::localizedString("params.scene.dictionary.wait.network")},
        {LexiconShelf::State::Kept, Utils::localizedString("params.scene.dictionary.wait")},
        {LexiconShelf::State::Unreachable,
         fillFormat(Utils::localizedString("params.scene.dictionary.unreachable.format"), "English - OWL2")},
    };
    for (const auto& c : cases) {
        // The shelf uses the lower-case name us_owl2 for the lexicon stored in the settings as
        // US_OWL2.
        LexiconShelf::report("us_owl2", c.state);
        // Emptied for each case, so that the comparison below proves exactly one request per
        // press, even after an earlier failure to reach the lexicon.
        asked.clear();
        press(*view, menu->button(MainScene::WORD_JUDGE));
        auto* message = menu->popups().popupAs<MessagePopup>();
        ASSERT_NE(message, nullptr) << int(c.state);
        EXPECT_EQ(message->message(), c.says);
        EXPECT_EQ(asked, std::vector<std::string>{"us_owl2"});
        // The message has to be closed before the next case, whose press needs the menu in its
        // normal state.
        press(*view, message->button(0));
        EXPECT_EQ(menu->state(), MENU_STATE_NORMAL);
    }
    // The same menu is still open: the shelf's state is looked at on each press, not once when the
    // scene is built.
    LexiconShelf::report("us_owl2", LexiconShelf::State::InPlace);
    press(*view, menu->button(MainScene::WORD_JUDGE));
    bool judging = false;
    for (auto& child : menu->children())
        if (dynamic_cast<WordJudgeView*>(child.get())) judging = true;
    EXPECT_TRUE(judging) << "once in place, the judge opens";
    view->pressBack();
    EXPECT_EQ(menu->state(), MENU_STATE_NORMAL);
}
