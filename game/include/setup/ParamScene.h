// The game set-up screen: the lexicon, two to five seats (each a person or a
// computer of a strength, with a name), the board layout and the auto-zoom
// option, then play or back to the main menu. Every choice is written to the
// settings at the moment it is made, so the play button only has to open the
// game screen. The screen is one tall column that scrolls vertically; seat rows
// are tapped (a touch that moves more than 10 points scrolls instead), and four
// popups (name entry, strengths, layouts, lexicons) open over a dark background
// through the screen's PopupHost.
//
// The sources are split by concern: ParamScene.cpp (the model, the seat rules and
// the input), ParamSceneLayout.cpp (the column, the rows, closing up and scrolling),
// ParamScenePopups.cpp (the popups and the name entry).
#pragma once

#include "SavingParam.h"
#include "common/MenuWidgets.h"
#include "common/PopupHost.h"
#include "common/ScreenLayout.h"
#include "setup/ParamsPlayerEntity.h"

#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"

#include <vector>

constexpr int PARAM_STATE_NORMAL = 10001;
constexpr int PARAM_STATE_LEAVING = 10011;
constexpr int PARAM_STATE_PLAYER_NAME = 10201;
constexpr int PARAM_STATE_PLAYER_LEVEL = 10202;
constexpr int PARAM_STATE_BOARD_STYLE = 10203;
constexpr int PARAM_STATE_DICTIONARY = 10204;
// Start was pressed with a lexicon that is not in place yet: waiting for it.
constexpr int PARAM_STATE_LEXICON_WAIT = 10205;
constexpr int PARAM_STATE_LEXICON_UNREACHABLE = 10206;

// The settings always keep this many seat records, whatever the number in play.
constexpr int PARAM_SEAT_RECORDS = SavingParam::SEAT_RECORDS;
constexpr int PARAM_MIN_PLAYERS = 2;
// A touch whose vertical extent passes this many points scrolls instead of tapping.
constexpr float PARAM_TAP_SLOP = 10;

class ParamScene : public engine::Layer, public engine::TextFieldDelegate {
  public:
    ParamScene();
    ~ParamScene() override;
    static engine::RefPtr<ParamScene> create() { return engine::make<ParamScene>(); }

    // Model and seat rules.
    void initLoad();
    void savePlayerVector();
    void addOnePlayer(engine::MenuItem* sender);
    void removeOnePlayer(engine::MenuItem* sender);
    void changePlayersType(ParamsPlayerEntity* row);
    void playerNameButtonClicked(ParamsPlayerEntity* row);
    void playerLevelButtonClicked(ParamsPlayerEntity* row);
    void dictionnaryButtonClicked();
    void gameBoardStyleButtonClicked();
    void checkboxAutozoomClicked();
    // "Hints allowed" for the next game, kept in the settings.
    void checkboxHintsClicked();
    // Opens the game, or waits for its lexicon when that is not in place yet.
    void playCallback();
    void mainMenuCallback();

    // Popups.
    void displayChangePlayerNamePopup(const std::string& name);
    void hideChangePlayerNamePopup();
    void displaySelectPlayerLevelPopup();
    void hideSelectPlayerLevelPopup(engine::MenuItem* item);
    void displaySelectGameBoardStylePopup();
    void hideSelectPlayerGameBoardStylePopup(engine::MenuItem* item);
    void displaySelectDictionnaryPopup();
    void hideSelectDictionnaryPopup(engine::MenuItem* item);

    // Layout.
    engine::RefPtr<ParamsPlayerEntity> createPlayerNode(const std::string& name, int level);
    void updatePositions(ParamsPlayerEntity* row, float dy);

    // Input.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    // The desktop's wheel scrolls the column as a drag would.
    bool wheelScrolled(engine::Point location, float dy) override;
    void backKeyPressed() override;
    void keyboardWillShow(const engine::Rect& endFrame) override;
    bool textFieldShouldInsert(engine::TextField* field, const std::string& text) override;
    void textFieldDidDetach(engine::TextField* field) override;

    // What the screen shows, for its tests and the whole-program tests.
    int state() const { return state_; }
    int nbPlayers() const { return nbPlayers_; }
    int dictionaryIndex() const { return dictionaryIndex_; }
    int boardStyleIndex() const { return boardStyleIndex_; }
    const std::vector<SavedPlayerStruct>& savedPlayers() const { return savedPlayers_; }
    const std::vector<engine::RefPtr<ParamsPlayerEntity>>& playerRows() const { return playerRows_; }
    float spacing() const { return spacing_; }
    engine::Node* column() const { return column_.get(); }
    engine::Node* lowerBlock() const { return lowerBlock_.get(); }
    engine::Sprite* logo() const { return logo_.get(); }
    engine::MenuItem* playButton() const { return playItem_; }
    engine::MenuItem* mainMenuButton() const { return mainMenuItem_; }
    engine::MenuItem* addButton() const { return addItem_; }
    engine::MenuItem* removeButton() const { return removeItem_; }
    engine::Label* countLabel() const { return countLabel_.get(); }
    engine::MenuItem* dictionaryButton() const { return dictionaryItem_; }
    engine::Label* dictionaryLabel() const { return dictionaryLabel_.get(); }
    engine::Sprite* dictionaryFlag() const { return dictionaryFlag_.get(); }
    engine::MenuItem* boardStyleButton() const { return boardStyleItem_; }
    engine::Label* boardStyleLabel() const { return boardStyleLabel_.get(); }
    engine::Sprite* boardStyleIcon() const { return boardStyleIcon_.get(); }
    engine::MenuItem* autozoomButton() const { return autozoomItem_; }
    engine::MenuItem* hintsButton() const { return hintsItem_; }
    engine::ColorLayer* smokeLayer() const { return popups_.dimming(); }
    // The list of the open strength, layout or lexicon popup, else none.
    // Another popup may follow a list (Start's wait for a lexicon), and the list
    // is gone with its dimming layer by then: only a list's own state shows it.
    engine::Menu* choiceList() const {
        const bool listOpen = state_ == PARAM_STATE_PLAYER_LEVEL || state_ == PARAM_STATE_BOARD_STYLE ||
                              state_ == PARAM_STATE_DICTIONARY;
        return popups_.isOpen() && listOpen ? choiceList_ : nullptr;
    }
    engine::Sprite* namePopup() const {
        return state_ == PARAM_STATE_PLAYER_NAME ? popups_.popupAs<engine::Sprite>() : nullptr;
    }
    PopupHost& popups() { return popups_; }
    engine::TextField* nameField() const { return nameField_.get(); }
    // Under the name field: shown once a letter is refused because the name holds ten already.
    engine::Label* nameLimitNotice() const { return nameLimitNotice_.get(); }

  private:
    enum class Element { NONE, TYPE_ICON, NAME_BUTTON, LEVEL_BUTTON };

    // ParamSceneLayout.cpp
    void buildColumn();
    void addPlayButton();
    void addSeparator(engine::Node* parent);
    void addTitle(engine::Node* parent, const char* key);
    void addDictionaryArea();
    void addPlayersArea();
    void addLowerBlock();
    // A big button in the column at next top y, with a picture at its left end
    // when `picture` is not empty (handed back through `pictureOut`).
    engine::MenuItem* addPictureButton(engine::Node* parent, const std::string& text,
                                       const std::string& picture, void (ParamScene::*action)(),
                                       engine::RefPtr<engine::Sprite>* pictureOut = nullptr);
    void addLevelElements(ParamsPlayerEntity* row, float top);
    // The window y of the column's end: the main-menu button's bottom less a
    // quarter of its height.
    float columnEndInWindow() const;
    void scrollColumn(float d);
    void showPlayerCount();

    // ParamScenePopups.cpp
    // Opens a list in `listState`, drawn on the dimming layer; Back closes it with no choice.
    // The column's buttons, switched off while a popup is open: they took the
    // touches before the list over them, so a list long enough to reach them
    // (the seven strengths) lost its lowest entries to the button beneath.
    void setColumnMenusEnabled(bool on);
    void openChoiceList(int listState, const char* titleKey, const std::vector<widgets::Choice>& choices,
                        void (ParamScene::*hide)(engine::MenuItem*));
    // Puts `frame` in place of `old` (same parent, place and anchor).
    static engine::RefPtr<engine::Sprite> replaceSprite(engine::Sprite* old, const std::string& frame);

    // ParamScenePopups.cpp: Start with a lexicon not in place. The wait says
    // that the lexicon is on its way and can be given up; it looks again every
    // tenth of a second and opens the game once the lexicon is in place, or
    // says that it needs the network when the fetch fails.
    void waitForLexicon();
    void checkLexicon();
    void showLexiconUnreachable();
    void openGame();

    // ParamScene.cpp
    void appendRow(const SavedPlayerStruct& record, bool human);
    Element elementAt(ParamsPlayerEntity* row, engine::Point worldPoint) const;
    bool elementContains(ParamsPlayerEntity* row, Element element, engine::Point worldPoint) const;

    int state_ = PARAM_STATE_NORMAL;
    // The screen has no menu bar to silence: its handlers check the state.
    PopupHost popups_{{this, &state_, PARAM_STATE_NORMAL, [this](bool on) { setColumnMenusEnabled(on); },
                       ScreenLayout::menuDimmingOpacity, 1, 2}};
    std::vector<SavedPlayerStruct> savedPlayers_;
    std::vector<engine::RefPtr<ParamsPlayerEntity>> playerRows_;
    int nbPlayers_ = PARAM_MIN_PLAYERS;
    int dictionaryIndex_ = 0;
    int boardStyleIndex_ = 0;

    // The touch in progress.
    engine::RefPtr<ParamsPlayerEntity> touchedRow_;
    Element touchedElement_ = Element::NONE;
    bool moved_ = false;
    bool extentRecorded_ = false;
    float lowestTouchY_ = 0, highestTouchY_ = 0;

    // Layout.
    engine::Size winSize_;
    float scaleFactor_ = 1;
    float spacing_ = 0;
    float nextTopY_ = 0;
    engine::RefPtr<engine::Sprite> logo_;
    engine::RefPtr<engine::Node> column_, lowerBlock_, seatList_;
    engine::MenuItem* playItem_ = nullptr;
    engine::MenuItem* mainMenuItem_ = nullptr;
    engine::MenuItem* addItem_ = nullptr;
    engine::MenuItem* removeItem_ = nullptr;
    engine::RefPtr<engine::Label> countLabel_;
    engine::MenuItem* dictionaryItem_ = nullptr;
    engine::RefPtr<engine::Label> dictionaryLabel_;
    engine::RefPtr<engine::Sprite> dictionaryFlag_;
    engine::MenuItem* boardStyleItem_ = nullptr;
    engine::RefPtr<engine::Label> boardStyleLabel_;
    engine::RefPtr<engine::Sprite> boardStyleIcon_;
    engine::MenuItem* autozoomItem_ = nullptr;
    engine::MenuItem* hintsItem_ = nullptr;

    // Popups.
    engine::Menu* choiceList_ = nullptr;
    engine::RefPtr<engine::TextField> nameField_;
    engine::RefPtr<engine::Label> nameLimitNotice_;
    bool reattachGuard_ = false;
    // The row whose name or strength the open popup changes.
    engine::RefPtr<ParamsPlayerEntity> editedRow_;
    int lexiconCheck_ = -1; // the scheduled look at the awaited lexicon, or -1
};
