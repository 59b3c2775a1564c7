/*
 * Builds the main menu: a logo, a column of buttons and a flag that opens the language list.
 * state_ lets one thing happen at a time: a press counts only in MENU_STATE_NORMAL, and leaving is
 * final, since the next screen is a newly created scene. Popups go through popups_, which also
 * gets the first chance at the back key. Changing the language saves the choice and replaces this
 * scene with a fresh one instead of updating its labels.
 */
#include "menus/MainScene.h"

#include "Constants.h"
#include "PlatformBridge.h"
#include "SavingGame.h"
#include "SavingParam.h"
#include "common/LexiconShelf.h"
#include "common/MenuWidgets.h"
#include "common/MessagePopup.h"
#include "common/PopupParts.h"
#include "common/ScreenChange.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "common/WordJudgeView.h"
#include "engine/AppDelegate.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "menus/HelpScene.h"
#include "menus/StatisticsScene.h"
#include "setup/ParamScene.h"

namespace {

// Listed in the order of the actions table and of the indices used on buttons_, such as CONTINUE.
// An entry moved here has to move there too.
const char* const buttonKeys[] = {"main.scene.new.game.button", "main.scene.continue.game.button",
                                  "main.scene.statistics.button", "main.scene.help.button",
                                  "word.judge.button"};

} // namespace

MainScene::MainScene() {
    engine::SceneManager& manager = engine::SceneManager::shared();
    engine::Size window = manager.windowSize();
    const float W = window.width, H = window.height;
    Utils::loadSprites(this);
    setBackKeyEnabled(true);

    state_ = MENU_STATE_NORMAL;
    // The language is settled before the flag is chosen and before any localized text is fetched
    // below.
    initLanguageSettings();
    languageIndex_ = SavingParam::getLanguageIndexTable();

    // The flag sits in the middle of a touch area twice its size, which reaches
    // the window's top-right corner.
    auto flag = engine::Sprite::createWithSpriteFrameName(LANGUAGE_FLAGS[languageIndex_]);
    engine::Size flagSize = flag->contentSize();
    auto language = engine::MenuItem::create(nullptr, nullptr, nullptr,
                                             [this](engine::MenuItem*) { languageButtonClicked(); });
    language->setContentSize(engine::Size(2 * flagSize.width, 2 * flagSize.height));
    flag->setPosition(engine::Point(flagSize.width, flagSize.height));
    language->addChild(flag);
    auto languageMenu = engine::Menu::create({language});
    languageMenu->setPosition(engine::Point(ScreenLayout::menuFlagCentre(W, flagSize.width),
                                            ScreenLayout::menuFlagCentre(H, flagSize.height)));
    // The background is added after this menu, so z-order 1 is what keeps the flag in front of it.
    addChild(languageMenu, 1);
    languageButton_ = language;

    auto background = engine::Sprite::createWithSpriteFrameName("background.png");
    background->setAnchorPoint(engine::Point(0, 0));
    addChild(background);

    auto logo = engine::Sprite::createWithSpriteFrameName("lexora_logo.png");
    logo->setAnchorPoint(engine::Point(0.5f, 1));
    logo->setPosition(engine::Point(W / 2, ScreenLayout::menuLogoTop(H, logo->contentSize().height)));
    addChild(logo);

    using Action = void (MainScene::*)();
    const Action actions[] = {&MainScene::newGameCallback, &MainScene::restoreGameCallback,
                              &MainScene::statisticsCallback, &MainScene::helpCallback,
                              &MainScene::wordJudgeCallback};
    auto buttons = engine::Menu::create();
    for (int i = 0; i < 5; ++i) {
        Action action = actions[i];
        auto item = widgets::textButton(Utils::localizedString(buttonKeys[i]), "",
                                        [this, action](engine::MenuItem*) { (this->*action)(); });
        buttons->addChild(item);
        buttons_[i] = item;
    }
    // The button stays in the column when there is nothing to resume, only disabled, so the layout
    // is the same either way.
    widgets::setButtonEnabled(buttons_[CONTINUE], canResumeSavedGame());
    buttons->alignItemsVertically(ScreenLayout::menuButtonGap(buttons_[NEW_GAME]->contentSize().height));
    // The column is centred from the logo's lower edge, so the logo must already be in place.
    buttons->setPosition(engine::Point(W / 2, ScreenLayout::menuButtonsCentreY(logo->boundingBox().minY())));
    addChild(buttons);
    buttonsMenu_ = buttons.get();
}

void MainScene::initLanguageSettings() {
    SavingParam::settleLanguage(engine::AppDelegate::deviceLanguageCode());
}

bool MainScene::canResumeSavedGame() {
    if (!SavingGame::couldRestoreGame()) return false;
    // A save that the replay could not consume is not offered: resuming it would
    // only start a new game under the continue button.
    SavingGame::Verdict verdict = SavingGame::checkSavedGame();
    if (!verdict.sound) engine::log("MainScene", "the saved game is not offered: %s", verdict.reason.c_str());
    return verdict.sound;
}

// Gate for the callbacks that change screen. The first press gets true and closes the gate; a
// second press during the change gets false, so no second scene is created.
bool MainScene::startLeaving() {
    if (state_ != MENU_STATE_NORMAL) return false;
    state_ = MENU_STATE_LEAVING;
    return true;
}

void MainScene::newGameCallback() {
    if (startLeaving()) changeScreen(this, ParamScene::create());
}

void MainScene::restoreGameCallback() {
    if (!startLeaving()) return;
    // Set only once the gate has been passed, so a refused press leaves the flag alone, and before
    // the game screen is opened, so that it is already up by then.
    SavingGame::setDoRestoreGame(true);
    openGameScreen(this);
}

void MainScene::statisticsCallback() {
    if (startLeaving()) changeScreen(this, StatisticsScene::create());
}

void MainScene::helpCallback() {
    if (startLeaving()) changeScreen(this, HelpScene::create());
}

void MainScene::wordJudgeCallback() {
    if (state_ != MENU_STATE_NORMAL) return;
    const std::string lexicon = SavingParam::getDictionnaryFile();
    const int index = tableIndex(DICTIONNARY_FILES, lexicon.c_str());
    // A lexicon missing from the table gives a negative index, and its file name then stands in
    // for the label.
    const std::string label = index >= 0 ? std::string(DICTIONNARY_LABELS[index]) : lexicon;
    auto close = [this] { popups_.close(); };
    if (LexiconShelf::state(lexicon) != LexiconShelf::State::InPlace) {
        // The judge reads the lexicon's file, which a browser fetches only when
        // asked: ask now, and say what stands in the way of judging yet.
        const LexiconShelf::State before = LexiconShelf::state(lexicon);
        // The state was read before this call, so the message describes what the press found and
        // not what the fetch has changed. Nothing reopens the judge later: the player closes the
        // message and presses again.
        LexiconShelf::fetch(lexicon);
        const std::string why =
            before == LexiconShelf::State::Unreachable
                ? fillFormat(Utils::localizedString("params.scene.dictionary.unreachable.format"), label)
            : before == LexiconShelf::State::Kept
                ? Utils::localizedString("params.scene.dictionary.wait")
                : Utils::localizedString("params.scene.dictionary.wait.network");
        popups_.open(MessagePopup::create(label, why, close), {MENU_STATE_JUDGE, close});
        return;
    }
    popups_.open(WordJudgeView::create(lexicon, label, close), {MENU_STATE_JUDGE, close});
}

void MainScene::languageButtonClicked() {
    if (state_ != MENU_STATE_NORMAL) return;
    state_ = MENU_STATE_LANGUAGE;
    displaySelectLanguagePopup();
}

void MainScene::displaySelectLanguagePopup() {
    // Back closes the list with no choice; the list is drawn on the dimming layer.
    popups_.open(nullptr, {MENU_STATE_LANGUAGE, [this] { hideSelectLanguagePopup(nullptr); }});
    std::vector<widgets::Choice> choices;
    // The codes table ends with an entry whose first character is zero. Labels and flags are read
    // with the same index, so both need an entry for each code, in the same order.
    for (int i = 0; LANGUAGE_CODES[i][0]; ++i)
        choices.push_back({LANGUAGE_LABELS[i], LANGUAGE_FLAGS[i], i == SavingParam::getLanguageIndexTable()});
    languageList_ =
        widgets::addChoiceList(popups_.dimming(), Utils::localizedString("main.scene.select.language.title"),
                               choices, [this](engine::MenuItem* item) { hideSelectLanguagePopup(item); });
}

// A null item means Back, and picking the current language changes nothing either: both just close
// the list. Once reloadScene has set the leaving state, the check above all else ignores further
// picks.
void MainScene::hideSelectLanguagePopup(engine::MenuItem* item) {
    if (state_ != MENU_STATE_LANGUAGE) return;
    if (item && item->tag() != SavingParam::getLanguageIndexTable()) {
        languageIndex_ = item->tag();
        // Saved before the reload, because the new scene's constructor reads the index back to
        // choose its flag.
        SavingParam::saveLanguageIndexTable(languageIndex_);
        reloadScene();
        return;
    }
    languageList_ = nullptr;
    popups_.close();
}

void MainScene::reloadScene() {
    // The menu is left for a new one built with every text in the new language;
    // nothing on this one acts any more.
    state_ = MENU_STATE_LEAVING;
    languageList_ = nullptr;
    changeScreen(this, MainScene::create());
}

void MainScene::backKeyPressed() {
    // An open popup takes the key first. Otherwise the application exits only from the idle menu,
    // so Back pressed during a screen change is ignored.
    if (popups_.backKeyPressed()) return;
    if (state_ == MENU_STATE_NORMAL) exitApplication();
}
