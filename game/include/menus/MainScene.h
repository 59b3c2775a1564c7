// The main menu: the logo, the four buttons (new game, continue, statistics,
// help) and the flag of the interface language in the top-right corner, which
// opens the language choice. The first menu after installation also picks the
// language from the desktop's. Every other screen comes back here.
#pragma once

#include "common/PopupHost.h"
#include "common/ScreenLayout.h"

#include "engine/ColorLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

constexpr int MENU_STATE_NORMAL = 10001;
constexpr int MENU_STATE_LEAVING = 10011;
constexpr int MENU_STATE_LANGUAGE = 10101;
constexpr int MENU_STATE_JUDGE = 10102; // the word judge is open

class MainScene : public engine::Layer {
  public:
    MainScene();
    static engine::RefPtr<MainScene> create() { return engine::make<MainScene>(); }

    // On the first start only: "fr" when the desktop's language is French, else "en".
    static void initLanguageSettings();

    void newGameCallback();
    void restoreGameCallback();
    void statisticsCallback();
    void helpCallback();
    // The word judge on the lexicon chosen in the set-up; Close and Back end it.
    void wordJudgeCallback();
    void languageButtonClicked();
    void displaySelectLanguagePopup();
    // `item` is the chosen language's button, or none to close without a choice.
    void hideSelectLanguagePopup(engine::MenuItem* item);
    void reloadScene();
    // Ends the application; with the language popup open it only closes the popup.
    void backKeyPressed() override;

    int state() const { return state_; }
    const PopupHost& popups() const { return popups_; }
    int languageIndex() const { return languageIndex_; }

    enum Button { NEW_GAME, CONTINUE, STATISTICS, HELP, WORD_JUDGE };
    engine::MenuItem* button(Button which) const { return buttons_[which]; }
    engine::MenuItem* languageButton() const { return languageButton_; }
    // The language list's menu while the popup is open, else none.
    engine::Menu* languageList() const { return languageList_; }
    engine::ColorLayer* smokeLayer() const { return popups_.dimming(); }

  private:
    // Leaves for another screen, once: a second press during the change finds
    // the menu leaving and does nothing.
    bool startLeaving();
    // Whether the saved game can be resumed: marked so, and sound.
    static bool canResumeSavedGame();

    int state_ = MENU_STATE_NORMAL;
    // The menu's buttons take no touch under a popup (the word judge's buttons lie over them).
    PopupHost popups_{{this, &state_, MENU_STATE_NORMAL,
                       [this](bool on) {
                           if (buttonsMenu_) buttonsMenu_->setEnabled(on);
                       },
                       ScreenLayout::menuDimmingOpacity, 2, 3}};
    engine::Menu* buttonsMenu_ = nullptr;
    int languageIndex_ = 0;
    engine::MenuItem* buttons_[5] = {};
    engine::MenuItem* languageButton_ = nullptr;
    engine::Menu* languageList_ = nullptr;
};
