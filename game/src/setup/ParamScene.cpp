// The set-up screen's model, seat rules and input; see ParamScene.h.
#include "setup/ParamScene.h"

#include "Bot.h"
#include "Constants.h"
#include "Player.h"
#include "SavingGame.h"
#include "common/LexiconShelf.h"
#include "common/ScreenChange.h"
#include "common/Utils.h"
#include "engine/SceneManager.h"
#include "engine/SpriteFrameCache.h"
#include "menus/MainScene.h"

#include <algorithm>

namespace {

bool isPersonRecord(const SavedPlayerStruct& record) {
    return Player::isPersonType(record.playerType);
}

} // namespace

// Leaves column_ unset until initLoad runs, which is why the touch and wheel handlers test it
// before they scroll.
ParamScene::ParamScene() {
    engine::SceneManager& manager = engine::SceneManager::shared();
    winSize_ = manager.windowSize();
    scaleFactor_ = manager.contentScaleFactor();
    Utils::loadSprites(this);
    setBackKeyEnabled(true);
    registerForTouches(0, false);
    setKeyboardNoticesEnabled(true);
    // Only the logo until the column is built, one frame later.
    logo_ = engine::Sprite::createWithSpriteFrameName("lexora_logo.png");
    logo_->setPosition(engine::Point(winSize_.width / 2, winSize_.height / 2));
    addChild(logo_);
    scheduleOnce([this] { initLoad(); }, 0);
}

ParamScene::~ParamScene() {
    // A field that still holds the keyboard must not call back into a dead screen.
    if (nameField_) nameField_->setDelegate(nullptr);
}

// Reads the stored settings first and builds the column last, since buildColumn draws from the
// indexes, seat records and player count set here. A screen already on its way out builds nothing.
void ParamScene::initLoad() {
    if (state_ == PARAM_STATE_LEAVING) return;
    state_ = PARAM_STATE_NORMAL;
    SavingParam::settleSetUp();
    dictionaryIndex_ = SavingParam::getDictionnaryIndexTable();
    boardStyleIndex_ = SavingParam::getBoardStyleIndexTable();
    savedPlayers_ = SavingParam::getPlayers();
    // A list cut short (written by something other than this screen) is filled
    // up with the default seats, so adding a seat always finds its record.
    for (int i = static_cast<int>(savedPlayers_.size()); i < PARAM_SEAT_RECORDS; ++i)
        savedPlayers_.push_back(SavingParam::defaultSeat(i));
    // The upper limit equals the number of records guaranteed by the loop above, so every seat
    // below nbPlayers_ has a record to read.
    nbPlayers_ = std::clamp(SavingParam::getNbPlayers(), PARAM_MIN_PLAYERS, PARAM_SEAT_RECORDS);
    buildColumn();
}

// Rewrites only the records that have a row on screen; the rest are saved as they were. With 4
// records and 2 rows, records 2 and 3 keep their name and level, ready for when those seats are
// added again. Seat 0 is stored as the main person whatever its row says.
void ParamScene::savePlayerVector() {
    std::vector<SavedPlayerStruct> records = savedPlayers_;
    const std::string dictionary = SavingParam::getDictionnaryCode();
    for (size_t i = 0; i < records.size() && i < playerRows_.size(); ++i) {
        const ParamsPlayerEntity& row = *playerRows_[i];
        records[i] = {i == 0 ? Player::MAIN_PERSON_TYPE
                             : (row.isHuman() ? Player::PERSON_TYPE : Player::COMPUTER_TYPE),
                      row.level, row.name, dictionary};
    }
    savedPlayers_ = records;
    SavingParam::savePlayers(savedPlayers_);
}

// A level of -1 marks a person, and the first seat is one whatever its record holds. A computer's
// level is clamped because it later picks an entry of the level labels. The row joins playerRows_
// only after it is built, since createPlayerNode places it under the current last row.
void ParamScene::appendRow(const SavedPlayerStruct& record, bool firstSeat) {
    const int level =
        firstSeat || isPersonRecord(record) ? -1 : std::clamp(record.level, 0, Bot::STRENGTHS - 1);
    auto row = createPlayerNode(record.name, level);
    seatList_->addChild(row->rowNode);
    playerRows_.push_back(row);
}

// The count before the increase is the index of the next record: with 2 players, the new seat
// shows savedPlayers_[2].
void ParamScene::addOnePlayer(engine::MenuItem*) {
    if (state_ != PARAM_STATE_NORMAL || nbPlayers_ >= PARAM_SEAT_RECORDS) return;
    appendRow(savedPlayers_[nbPlayers_], false);
    ++nbPlayers_;
    showPlayerCount();
    ParamsPlayerEntity* row = playerRows_.back();
    // The new row is the last one, so only the lower block moves, down by the row's height and one
    // spacing.
    updatePositions(row, -(row->height() + spacing_));
    nextTopY_ = row->bottom() - spacing_;
    SavingParam::saveNbPlayers(nbPlayers_);
}

// Takes the last seat off the screen and saves the new count, but leaves its record in
// savedPlayers_, so adding the seat again brings that record back.
void ParamScene::removeOnePlayer(engine::MenuItem*) {
    if (state_ != PARAM_STATE_NORMAL || nbPlayers_ <= PARAM_MIN_PLAYERS) return;
    // This reference keeps the row alive after pop_back, as its top and height are still needed
    // below.
    engine::RefPtr<ParamsPlayerEntity> row = playerRows_.back();
    playerRows_.pop_back();
    const float top = row->top();
    updatePositions(row, row->height() + spacing_);
    row->rowNode->removeFromParent(true);
    // The place the removed row started at is where the next added row will go.
    nextTopY_ = top;
    --nbPlayers_;
    showPlayerCount();
    SavingParam::saveNbPlayers(nbPlayers_);
}

// Turns a person into a computer player or back, and shifts what lies below by the change in
// height. A row growing from 60 to 130 gives 60 - 130 = -70, so the rest moves down 70; the way
// back gives +70. The first seat cannot change.
void ParamScene::changePlayersType(ParamsPlayerEntity* row) {
    if (state_ != PARAM_STATE_NORMAL || !row || row == playerRows_.front().get()) return;
    const float before = row->height();
    if (row->isHuman()) {
        // The level must be set before addLevelElements, which uses it to choose the button's
        // text.
        row->level = SavingParam::DEFAULT_BOT_LEVEL;
        addLevelElements(row, row->nameButton->boundingBox().minY() - spacing_);
        updatePositions(row, before - row->height());
    } else {
        row->level = -1;
        // Measured as a person's row before the level button goes.
        const float after = row->typeSprite->boundingBox().size.height;
        updatePositions(row, before - after);
        row->levelButtonLabel->removeFromParent(true);
        row->levelTitleLabel->removeFromParent(true);
        row->levelButton->removeFromParent(true);
        // Emptied as well as taken off the screen: elementContains tests levelButton to know
        // whether the row has one.
        row->levelButtonLabel.reset();
        row->levelTitleLabel.reset();
        row->levelButton.reset();
    }
    row->typeSprite = replaceSprite(row->typeSprite, row->isHuman() ? "human_icon.png" : "computer_icon.png");
    savePlayerVector();
}

// Leaving the normal state makes the other buttons, row taps and scrolling ignore input while the
// name is edited. editedRow_ remembers which row the entry belongs to.
void ParamScene::playerNameButtonClicked(ParamsPlayerEntity* row) {
    if (state_ != PARAM_STATE_NORMAL || !row) return;
    state_ = PARAM_STATE_PLAYER_NAME;
    editedRow_ = row;
    displayChangePlayerNamePopup(row->name);
}

void ParamScene::playerLevelButtonClicked(ParamsPlayerEntity* row) {
    if (state_ != PARAM_STATE_NORMAL || !row || row->isHuman()) return;
    state_ = PARAM_STATE_PLAYER_LEVEL;
    editedRow_ = row;
    displaySelectPlayerLevelPopup();
}

void ParamScene::dictionnaryButtonClicked() {
    if (state_ != PARAM_STATE_NORMAL) return;
    state_ = PARAM_STATE_DICTIONARY;
    displaySelectDictionnaryPopup();
}

void ParamScene::gameBoardStyleButtonClicked() {
    if (state_ != PARAM_STATE_NORMAL) return;
    state_ = PARAM_STATE_BOARD_STYLE;
    displaySelectGameBoardStylePopup();
}

// The stored setting, not the picture, decides which way the box flips; the picture then follows.
// A missing frame leaves the old picture, but the setting still changes.
void ParamScene::checkboxAutozoomClicked() {
    if (state_ != PARAM_STATE_NORMAL) return;
    const bool wasOn = SavingParam::isAutozoomBoardActivated();
    auto* image = static_cast<engine::Sprite*>(autozoomItem_->normalImage());
    if (auto frame = engine::SpriteFrameCache::shared().find(wasOn ? "checkbox_off.png" : "checkbox_on.png"))
        image->setSpriteFrame(*frame);
    SavingParam::setAutozoomBoard(!wasOn);
}

void ParamScene::checkboxHintsClicked() {
    if (state_ != PARAM_STATE_NORMAL) return;
    const bool wasOn = SavingParam::areHintsAllowed();
    auto* image = static_cast<engine::Sprite*>(hintsItem_->normalImage());
    if (auto frame = engine::SpriteFrameCache::shared().find(wasOn ? "checkbox_off.png" : "checkbox_on.png"))
        image->setSpriteFrame(*frame);
    SavingParam::setHintsAllowed(!wasOn);
}

// Opens the game only when the chosen dictionary's file is in place. Otherwise the wait is started
// and this tap goes no further.
void ParamScene::playCallback() {
    if (state_ != PARAM_STATE_NORMAL) return;
    if (LexiconShelf::state(SavingParam::getDictionnaryFile()) != LexiconShelf::State::InPlace) {
        waitForLexicon();
        return;
    }
    openGame();
}

void ParamScene::openGame() {
    // Set before anything else, so that a second tap or the back key finds the screen leaving and
    // does nothing.
    state_ = PARAM_STATE_LEAVING;
    SavingGame::setCouldRestoreGame(false);
    SavingGame::setDoRestoreGame(false);
    openGameScreen(this);
}

void ParamScene::mainMenuCallback() {
    if (state_ != PARAM_STATE_NORMAL) return;
    state_ = PARAM_STATE_LEAVING;
    changeScreen(this, MainScene::create());
}

// Touches on the rows. The menus are served first and keep the touches that
// land on their buttons; every other touch is claimed here so that it can
// scroll the column.

ParamScene::Element ParamScene::elementAt(ParamsPlayerEntity* row, engine::Point world) const {
    // The first hit wins, in this order, should two boxes overlap.
    for (Element e : {Element::TYPE_ICON, Element::NAME_BUTTON, Element::LEVEL_BUTTON})
        if (elementContains(row, e, world)) return e;
    return Element::NONE;
}

bool ParamScene::elementContains(ParamsPlayerEntity* row, Element element, engine::Point world) const {
    // The boxes are in the row's own coordinates, and the row moves with scrolling and seat
    // changes, so the point is converted afresh for each test.
    engine::Point p = row->rowNode->convertToNodeSpace(world);
    switch (element) {
    case Element::TYPE_ICON:
        // The first seat's icon never counts as hit, in line with changePlayersType refusing that
        // row.
        return row != playerRows_.front().get() && row->typeSprite->boundingBox().containsPoint(p);
    case Element::NAME_BUTTON:
        return row->nameButton->boundingBox().containsPoint(p);
    case Element::LEVEL_BUTTON:
        return row->levelButton && row->levelButton->boundingBox().containsPoint(p);
    case Element::NONE:
        break;
    }
    return false;
}

bool ParamScene::touchBegan(engine::Touch* touch, engine::Event*) {
    if (state_ == PARAM_STATE_PLAYER_NAME) {
        // Anywhere on the screen, the keyboard comes back and the entry stays open.
        if (nameField_) {
            // The guard is up only around this detach and attach, so that the detach can be told
            // from one that ends the entry.
            reattachGuard_ = true;
            nameField_->detachFromKeyboard();
            nameField_->attachWithKeyboard();
            reattachGuard_ = false;
        }
        return false;
    }
    if (popups_.isOpen() || state_ != PARAM_STATE_NORMAL || !column_) return false;
    // Clears what the last touch left, then notes the row element under the finger. Nothing is
    // triggered yet; touchEnded acts on the release.
    touchedRow_.reset();
    touchedElement_ = Element::NONE;
    extentRecorded_ = false;
    moved_ = false;
    for (auto& row : playerRows_) {
        Element element = elementAt(row, touch->location());
        if (element == Element::NONE) continue;
        touchedRow_ = row;
        touchedElement_ = element;
        break;
    }
    return true;
}

void ParamScene::touchMoved(engine::Touch* touch, engine::Event*) {
    if (!column_) return;
    scrollColumn(touch->locationInView().y - touch->previousLocationInView().y);
    moved_ = true;
    // The extent counts from where the finger went down, so one long jump of
    // the pointer is a scroll too.
    const float y = touch->locationInView().y;
    if (!extentRecorded_) {
        // startLocation counts y from the bottom and the view positions from the top, hence the
        // subtraction: in a window 800 high, a start at 300 becomes 500.
        lowestTouchY_ = highestTouchY_ = winSize_.height - touch->startLocation().y;
        extentRecorded_ = true;
    }
    lowestTouchY_ = std::min(lowestTouchY_, y);
    highestTouchY_ = std::max(highestTouchY_, y);
}

// A tap counts when the finger lifts on the same element of the same row it went down on, without
// having scrolled.
void ParamScene::touchEnded(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<ParamsPlayerEntity> row = touchedRow_;
    const Element element = touchedElement_;
    // Measures the whole vertical path, not the distance between its ends: from 300 to 340 and
    // back to 300 makes 40. Sideways movement is not counted.
    const bool scrolled = moved_ && highestTouchY_ - lowestTouchY_ > PARAM_TAP_SLOP;
    moved_ = false;
    // Cleared before any handler runs; the local copies above carry the row and element on.
    touchedRow_.reset();
    touchedElement_ = Element::NONE;
    if (!row || scrolled || state_ != PARAM_STATE_NORMAL) return;
    if (!elementContains(row, element, touch->location())) return;
    switch (element) {
    case Element::TYPE_ICON:
        changePlayersType(row);
        break;
    case Element::NAME_BUTTON:
        playerNameButtonClicked(row);
        break;
    case Element::LEVEL_BUTTON:
        playerLevelButtonClicked(row);
        break;
    case Element::NONE:
        break;
    }
}

bool ParamScene::wheelScrolled(engine::Point, float dy) {
    if (state_ != PARAM_STATE_NORMAL || popups_.isOpen() || !column_) return false;
    // A positive dy moves the column the same way as a finger going down.
    scrollColumn(dy);
    return true;
}

void ParamScene::backKeyPressed() {
    // An open popup takes the key (each says what it does with it when it opens).
    if (popups_.backKeyPressed()) return;
    if (state_ == PARAM_STATE_NORMAL) mainMenuCallback();
}
