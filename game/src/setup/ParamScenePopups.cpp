// The set-up screen's popups: the name entry with its text rules, and the three
// lists (strengths, board layouts, lexicons), each opened through the screen's
// PopupHost over the dark background (the lists are drawn on it).
#include "Constants.h"
#include "common/LexiconShelf.h"
#include "common/MessagePopup.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "setup/ParamScene.h"

namespace {

// A name is at most this many ASCII letters.
constexpr size_t MAX_NAME_LENGTH = 10;

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What the lexicon list says under a lexicon that is not on this device.
std::string lexiconNote(const std::string& lexicon) {
    switch (LexiconShelf::state(lexicon)) {
    case LexiconShelf::State::NotFetched:
    case LexiconShelf::State::Unreachable:
        return Utils::localizedString("params.scene.dictionary.needs.network");
    case LexiconShelf::State::Fetching:
        return Utils::localizedString("params.scene.dictionary.fetching");
    case LexiconShelf::State::InPlace:
    case LexiconShelf::State::Kept:
        break;
    }
    return {};
}

std::string chosenLexiconLabel() {
    const int index = tableIndex(DICTIONNARY_FILES, SavingParam::getDictionnaryFile().c_str());
    return index >= 0 ? DICTIONNARY_LABELS[index] : SavingParam::getDictionnaryFile();
}

} // namespace

engine::RefPtr<engine::Sprite> ParamScene::replaceSprite(engine::Sprite* old, const std::string& frame) {
    auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(old->anchorPoint());
    sprite->setPosition(old->position());
    engine::Node* parent = old->parent();
    int z = old->zOrder();
    old->removeFromParent(true);
    if (parent) parent->addChild(sprite, z);
    return sprite;
}

// Name entry.

void ParamScene::displayChangePlayerNamePopup(const std::string& name) {
    auto namePopup = engine::Sprite::createWithSpriteFrameName("popup.png");
    const engine::Size popup = namePopup->contentSize();
    namePopup->setPosition(engine::Point(winSize_.width / 2, winSize_.height / 2));

    auto title = widgets::localizedLabel("params.scene.player.name.title",
                                         ScreenLayout::nameEntryTitle.of(popup.width));
    title->setAnchorPoint(engine::Point(0.5f, 1));
    title->setPosition(engine::Point(popup.width / 2, popup.height * ScreenLayout::popupTitleTop));
    namePopup->addChild(title);

    auto fieldImage = engine::Sprite::createWithSpriteFrameName("text_field_player_name.png");
    fieldImage->setPosition(engine::Point(popup.width / 2, popup.height / 2));
    namePopup->addChild(fieldImage);
    nameField_ =
        engine::TextField::create(Utils::localizedString("params.scene.player.name.placeholder"),
                                  ScreenLayout::textFont, ScreenLayout::nameEntryText.of(popup.width));
    nameField_->setText(name);
    nameField_->setTextColor(toColor(ScreenLayout::inkColour));
    nameField_->setPlaceholderColor(toColor(ScreenLayout::placeholderColour));
    const engine::Size field = fieldImage->contentSize();
    nameField_->setPosition(engine::Point(field.width / 2, field.height / 2));
    fieldImage->addChild(nameField_);
    nameField_->setDelegate(this);
    nameField_->setShowsCaret(true);
    // Said under the field once a letter is refused for the length.
    nameLimitNotice_ = widgets::localizedLabel("params.scene.player.name.limit", popup.width * 60 / 1000);
    nameLimitNotice_->setAnchorPoint(engine::Point(0.5f, 1));
    nameLimitNotice_->setPosition(
        engine::Point(popup.width / 2, fieldImage->boundingBox().minY() - popup.height * 0.03f));
    nameLimitNotice_->setVisible(false);
    namePopup->addChild(nameLimitNotice_);

    // Back gives up the keyboard, which closes the entry with the name typed so far.
    popups_.open(namePopup, {PARAM_STATE_PLAYER_NAME, [this] {
                                 if (nameField_) nameField_->detachFromKeyboard();
                             }});
    nameField_->attachWithKeyboard();
}

bool ParamScene::textFieldShouldInsert(engine::TextField* field, const std::string& text) {
    const std::string& current = field->text();
    // A new line ends a name that has at least one letter.
    if (text[0] == '\n') return !current.empty();
    // Letters only, and no more than fit: an insertion of several characters at
    // once (a paste, an input method) is held to the same rules as one typed key.
    const std::string letters = text.substr(0, text.find('\n'));
    for (char c : letters)
        if (!isAsciiLetter(c)) return false;
    const bool fits = current.size() + letters.size() <= MAX_NAME_LENGTH;
    // A name is cut at ten letters: the person is told why nothing more comes.
    if (!fits && nameLimitNotice_) nameLimitNotice_->setVisible(true);
    return fits;
}

void ParamScene::textFieldDidDetach(engine::TextField*) {
    if (!reattachGuard_) hideChangePlayerNamePopup();
}

void ParamScene::hideChangePlayerNamePopup() {
    if (state_ != PARAM_STATE_PLAYER_NAME || !nameField_) return;
    if (editedRow_) {
        editedRow_->name = nameField_->text();
        editedRow_->showName();
    }
    // The field is telling us it gave up the keyboard: the host keeps the popup to the end of the frame.
    nameField_->setDelegate(nullptr);
    popups_.close();
    nameField_.reset();
    nameLimitNotice_.reset();
    editedRow_.reset();
    savePlayerVector();
}

void ParamScene::keyboardWillShow(const engine::Rect& frame) {
    engine::log("ParamScene", "keyboard at (%g, %g), %g x %g", frame.origin.x, frame.origin.y,
                frame.size.width, frame.size.height);
    engine::Sprite* popup = namePopup();
    if (!popup) return;
    // Lift the popup clear of a keyboard that would cover its lower edge.
    const float half = popup->contentSize().height / 2;
    if (frame.size.height > popup->position().y - half)
        popup->setPosition(engine::Point(popup->position().x, frame.size.height + 1.1f * half));
}

// The three lists.

void ParamScene::setColumnMenusEnabled(bool on) {
    std::vector<engine::Node*> pending = {column_.get()};
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        if (!node) continue;
        if (auto* menu = dynamic_cast<engine::Menu*>(node)) menu->setEnabled(on);
        for (auto& child : node->children())
            pending.push_back(child.get());
    }
}

void ParamScene::openChoiceList(int listState, const char* titleKey,
                                const std::vector<widgets::Choice>& choices,
                                void (ParamScene::*hide)(engine::MenuItem*)) {
    popups_.open(nullptr, {listState, [this, hide] { (this->*hide)(nullptr); }});
    // On the dimming layer, so the host's closing takes it away; its items may be
    // the caller then, and the host keeps the layer to the end of the frame.
    choiceList_ = widgets::addChoiceList(popups_.dimming(), Utils::localizedString(titleKey), choices,
                                         [this, hide](engine::MenuItem* item) { (this->*hide)(item); });
}

void ParamScene::displaySelectPlayerLevelPopup() {
    std::vector<widgets::Choice> choices;
    for (int i = 0; BOT_LEVEL_LABELS[i][0]; ++i)
        choices.push_back(
            {Utils::localizedString(BOT_LEVEL_LABELS[i]), "", editedRow_ && editedRow_->level == i});
    openChoiceList(PARAM_STATE_PLAYER_LEVEL, "params.scene.select.bot.level.title", choices,
                   &ParamScene::hideSelectPlayerLevelPopup);
}

void ParamScene::hideSelectPlayerLevelPopup(engine::MenuItem* item) {
    if (state_ != PARAM_STATE_PLAYER_LEVEL) return;
    if (item && editedRow_ && !editedRow_->isHuman()) {
        editedRow_->level = item->tag();
        editedRow_->levelButtonLabel->setString(Utils::localizedString(BOT_LEVEL_LABELS[item->tag()]));
        savePlayerVector();
    }
    editedRow_.reset();
    popups_.close();
}

void ParamScene::displaySelectGameBoardStylePopup() {
    std::vector<widgets::Choice> choices;
    for (int i = 0; BOARD_STYLE_CODES[i][0]; ++i)
        choices.push_back(
            {Utils::localizedString(BOARD_STYLE_LABELS[i]), BOARD_STYLE_ICONS[i], i == boardStyleIndex_});
    openChoiceList(PARAM_STATE_BOARD_STYLE, "params.scene.select.game.board.title", choices,
                   &ParamScene::hideSelectPlayerGameBoardStylePopup);
}

void ParamScene::hideSelectPlayerGameBoardStylePopup(engine::MenuItem* item) {
    if (state_ != PARAM_STATE_BOARD_STYLE) return;
    if (item) {
        boardStyleIndex_ = item->tag();
        SavingParam::saveBoardStyleIndexTable(boardStyleIndex_);
        boardStyleLabel_->setString(Utils::localizedString(BOARD_STYLE_LABELS[boardStyleIndex_]));
        boardStyleIcon_ = replaceSprite(boardStyleIcon_, BOARD_STYLE_ICONS[boardStyleIndex_]);
    }
    popups_.close();
}

void ParamScene::displaySelectDictionnaryPopup() {
    std::vector<widgets::Choice> choices;
    for (int i = 0; DICTIONNARY_CODES[i][0]; ++i)
        choices.push_back({DICTIONNARY_LABELS[i], DICTIONNARY_FLAGS[i], i == dictionaryIndex_,
                           lexiconNote(DICTIONNARY_FILES[i])});
    openChoiceList(PARAM_STATE_DICTIONARY, "params.scene.select.dictionary.title", choices,
                   &ParamScene::hideSelectDictionnaryPopup);
}

void ParamScene::hideSelectDictionnaryPopup(engine::MenuItem* item) {
    if (state_ != PARAM_STATE_DICTIONARY) return;
    if (item) {
        dictionaryIndex_ = item->tag();
        SavingParam::saveDictionnaryIndexTable(dictionaryIndex_);
        dictionaryLabel_->setString(DICTIONNARY_LABELS[dictionaryIndex_]);
        dictionaryFlag_ = replaceSprite(dictionaryFlag_, DICTIONNARY_FLAGS[dictionaryIndex_]);
        widgets::placeBesidePicture(dictionaryLabel_.get(), dictionaryFlag_.get());
    }
    popups_.close();
}

// Start with a lexicon not in place.

namespace {
constexpr float LEXICON_CHECK_INTERVAL = 0.1f;
}

void ParamScene::waitForLexicon() {
    LexiconShelf::fetch(SavingParam::getDictionnaryFile());
    auto giveUp = [this] {
        if (lexiconCheck_ >= 0) unschedule(lexiconCheck_);
        lexiconCheck_ = -1;
        popups_.close();
    };
    MessagePopup::Content wait{chosenLexiconLabel(),
                               LexiconShelf::needsNetwork(SavingParam::getDictionnaryFile())
                                   ? Utils::localizedString("params.scene.dictionary.wait.network")
                                   : Utils::localizedString("params.scene.dictionary.wait"),
                               {{Utils::localizedString("commons.cancel"), giveUp}}};
    popups_.open(MessagePopup::create(std::move(wait)), {PARAM_STATE_LEXICON_WAIT, giveUp});
    lexiconCheck_ = scheduleOnce([this] { checkLexicon(); }, LEXICON_CHECK_INTERVAL);
}

void ParamScene::checkLexicon() {
    lexiconCheck_ = -1;
    if (state_ != PARAM_STATE_LEXICON_WAIT) return;
    switch (LexiconShelf::state(SavingParam::getDictionnaryFile())) {
    case LexiconShelf::State::InPlace:
        popups_.close();
        openGame();
        return;
    case LexiconShelf::State::Unreachable:
        showLexiconUnreachable();
        return;
    default:
        lexiconCheck_ = scheduleOnce([this] { checkLexicon(); }, LEXICON_CHECK_INTERVAL);
    }
}

void ParamScene::showLexiconUnreachable() {
    auto close = [this] { popups_.close(); };
    popups_.open(
        MessagePopup::create(chosenLexiconLabel(),
                             fillFormat(Utils::localizedString("params.scene.dictionary.unreachable.format"),
                                        chosenLexiconLabel()),
                             close),
        {PARAM_STATE_LEXICON_UNREACHABLE, close});
}
