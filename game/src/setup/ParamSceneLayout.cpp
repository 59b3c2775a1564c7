// The set-up screen's column: its areas stacked from the top, the seat rows,
// closing up and opening when seats change, and the vertical scroll.
//
// Stacking: every element goes with its top at next top y, which then moves to
// the element's bottom less one spacing (a quarter of a big button's height); a
// separator moves it down by one spacing only.
#include "Constants.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "engine/Menu.h"
#include "setup/ParamScene.h"

#include <algorithm>

using ScreenLayout::captionSize;
using ScreenLayout::titleSize;
using ScreenLayout::valueSize;

namespace {

// A menu that holds one item and puts its origin at the parent's.
engine::MenuItem* inOwnMenu(engine::Node* parent, engine::RefPtr<engine::MenuItem> item) {
    // The caller gets a plain pointer, so it is the menu that must keep the item alive once this
    // function's own reference ends.
    auto menu = engine::Menu::create({item});
    menu->setPosition(engine::Point(0, 0));
    parent->addChild(menu);
    return item;
}

} // namespace

// Builds the areas in screen order, because each one starts at the nextTopY_ the one before it
// left. It needs the settings read by initLoad and runs once per screen.
void ParamScene::buildColumn() {
    const float H = winSize_.height;
    column_ = engine::Node::create();
    addChild(column_, 1);
    auto background = engine::Sprite::createWithSpriteFrameName("background.png");
    background->setAnchorPoint(engine::Point(0, 0));
    addChild(background);
    // Must be set before the first element is placed, as every step down the column uses it. The
    // exchange button is made only to be measured and is not shown.
    spacing_ = ScreenLayout::setupSpacing(
        engine::Sprite::createWithSpriteFrameName("button_exchange.png")->contentSize().height);

    nextTopY_ = H - spacing_;
    playItem_ = addPictureButton(column_, Utils::localizedString("params.scene.start.game.button"), "",
                                 &ParamScene::playCallback);
    addSeparator(column_);
    addDictionaryArea();
    addSeparator(column_);
    addPlayersArea();
    addLowerBlock();
    // The lower block has left nextTopY_ at its own end. It goes back to just under the last seat,
    // where the next added row belongs.
    nextTopY_ = playerRows_.back()->bottom() - spacing_;

    logo_->removeFromParent(true);
    logo_.reset();
}

void ParamScene::addSeparator(engine::Node* parent) {
    auto separator = engine::Sprite::createWithSpriteFrameName("separator.png");
    separator->setAnchorPoint(engine::Point(0.5f, 1));
    separator->setPosition(engine::Point(winSize_.width / 2, nextTopY_));
    parent->addChild(separator);
    nextTopY_ -= spacing_;
}

void ParamScene::addTitle(engine::Node* parent, const char* key) {
    auto title = widgets::localizedLabel(key, titleSize(winSize_.width));
    title->setAnchorPoint(engine::Point(0.5f, 1));
    title->setPosition(engine::Point(winSize_.width / 2, nextTopY_));
    parent->addChild(title);
    nextTopY_ = title->boundingBox().minY() - spacing_;
}

// Places a centred button at nextTopY_ and calls the given member function on this screen when it
// is pressed. pictureOut is written only when a picture is made, so the caller can later swap or
// measure that sprite.
engine::MenuItem* ParamScene::addPictureButton(engine::Node* parent, const std::string& text,
                                               const std::string& picture, void (ParamScene::*action)(),
                                               engine::RefPtr<engine::Sprite>* pictureOut) {
    auto item = widgets::textButton(text, "button_deselected.png",
                                    [this, action](engine::MenuItem*) { (this->*action)(); });
    item->setAnchorPoint(engine::Point(0.5f, 1));
    item->setPosition(engine::Point(winSize_.width / 2, nextTopY_));
    if (!picture.empty()) {
        auto sprite = engine::Sprite::createWithSpriteFrameName(picture);
        const float h = item->contentSize().height;
        sprite->setAnchorPoint(engine::Point(0, 0.5f));
        // The picture is a child of the button, so its place is in the button's own coordinates: h
        // / 2 is the button's middle, wherever the button stands.
        sprite->setPosition(engine::Point(ScreenLayout::pictureLeft(h, sprite->contentSize().height), h / 2));
        item->addChild(sprite, 1);
        if (pictureOut) *pictureOut = sprite;
    }
    inOwnMenu(parent, item);
    nextTopY_ = item->boundingBox().minY() - spacing_;
    return item;
}

void ParamScene::addDictionaryArea() {
    addTitle(column_, "params.scene.dictionnary.button");
    // One index reads both tables, so labels and flags must keep the same order and the index must
    // lie within both.
    dictionaryItem_ =
        addPictureButton(column_, DICTIONNARY_LABELS[dictionaryIndex_], DICTIONNARY_FLAGS[dictionaryIndex_],
                         &ParamScene::dictionnaryButtonClicked, &dictionaryFlag_);
    dictionaryLabel_ = buttonLabel(dictionaryItem_);
    // Done last because it needs the flag already in place beside the text.
    widgets::placeBesidePicture(dictionaryLabel_.get(), dictionaryFlag_.get());
}

void ParamScene::addPlayersArea() {
    const float W = winSize_.width;
    addTitle(column_, "params.scene.players.title");
    auto caption = widgets::localizedLabel("params.scene.nb.players.label", captionSize(W));
    caption->setAnchorPoint(engine::Point(0, 1));
    caption->setPosition(engine::Point(ScreenLayout::setupCountCaptionLeft(W), nextTopY_));
    column_->addChild(caption);
    const engine::Rect captionBox = caption->boundingBox();
    // The caption hangs from its top, so its middle has to be worked out: a box from 560 to 600
    // gives 600 - 20 = 580. The two buttons and the count are all centred on that height.
    const float centreY = captionBox.maxY() - captionBox.size.height / 2;

    removeItem_ =
        inOwnMenu(column_, widgets::imageButton("remove_button.png", "remove_button_deselected.png",
                                                [this](engine::MenuItem* item) { removeOnePlayer(item); }));
    // Half a button's width separates caption, remove button, count and add button alike.
    const float gap = removeItem_->contentSize().width / 2;
    removeItem_->setAnchorPoint(engine::Point(0, 0.5f));
    removeItem_->setPosition(engine::Point(captionBox.maxX() + gap, centreY));
    countLabel_ = makePopupText(Utils::intToString(nbPlayers_), valueSize(W));
    countLabel_->setAnchorPoint(engine::Point(0, 0.5f));
    countLabel_->setPosition(engine::Point(removeItem_->boundingBox().maxX() + gap, centreY));
    column_->addChild(countLabel_);
    addItem_ =
        inOwnMenu(column_, widgets::imageButton("add_button.png", "add_button_deselected.png",
                                                [this](engine::MenuItem* item) { addOnePlayer(item); }));
    addItem_->setAnchorPoint(engine::Point(0, 0.5f));
    // The place comes from the width of the count as first shown; showPlayerCount later changes
    // the text and leaves the button where it is.
    addItem_->setPosition(engine::Point(countLabel_->boundingBox().maxX() + gap, centreY));
    nextTopY_ = addItem_->boundingBox().minY() - spacing_;
    // Needs the count label and both buttons to exist, so it comes after all three.
    showPlayerCount();

    // Rows get a parent of their own, which keeps them apart from the titles and from the lower
    // block; each can then be shifted alone.
    seatList_ = engine::Node::create();
    column_->addChild(seatList_);
    for (int i = 0; i < nbPlayers_; ++i)
        appendRow(savedPlayers_[i], i == 0);
}

// Everything under the seats hangs from this one node, so updatePositions can move it all with a
// single change of position. An element added to column_ instead would stay put when a seat comes
// or goes.
void ParamScene::addLowerBlock() {
    lowerBlock_ = engine::Node::create();
    column_->addChild(lowerBlock_);
    addSeparator(lowerBlock_);
    addTitle(lowerBlock_, "params.scene.game.board.title");
    boardStyleItem_ = addPictureButton(
        lowerBlock_, Utils::localizedString(BOARD_STYLE_LABELS[boardStyleIndex_]),
        BOARD_STYLE_ICONS[boardStyleIndex_], &ParamScene::gameBoardStyleButtonClicked, &boardStyleIcon_);
    boardStyleLabel_ = buttonLabel(boardStyleItem_);

    const bool on = SavingParam::isAutozoomBoardActivated();
    autozoomItem_ = inOwnMenu(
        lowerBlock_, widgets::imageButton(on ? "checkbox_on.png" : "checkbox_off.png", "checkbox_off.png",
                                          [this](engine::MenuItem*) { checkboxAutozoomClicked(); }));
    const engine::Size box = autozoomItem_->contentSize();
    // The box hangs from its top at nextTopY_, so the extra drop has to be taken off before it is
    // placed.
    nextTopY_ -= ScreenLayout::setupCheckboxDrop(box.height);
    autozoomItem_->setAnchorPoint(engine::Point(0, 1));
    autozoomItem_->setPosition(engine::Point(ScreenLayout::setupCheckboxLeft(box.width), nextTopY_));
    // The captions take their size from the board style button's text, and the hint under the
    // first one is half as large.
    const float buttonText = buttonLabel(boardStyleItem_)->fontSize();
    auto caption = widgets::localizedLabel("params.scene.autozoom.label", buttonText);
    caption->setAnchorPoint(engine::Point(0, 0.5f));
    caption->setPosition(
        engine::Point(ScreenLayout::setupAutozoomTextLeft(box.width), nextTopY_ - box.height / 2));
    lowerBlock_->addChild(caption);
    auto hint = widgets::localizedLabel("params.scene.autozoom.double.click.label", buttonText / 2);
    hint->setAnchorPoint(engine::Point(0, 1));
    // Hangs from the caption's lower left corner, so it follows the caption's place and height.
    hint->setPosition(engine::Point(caption->boundingBox().minX(), caption->boundingBox().minY()));
    lowerBlock_->addChild(hint);
    nextTopY_ = hint->boundingBox().minY() - spacing_;

    // "Hints allowed", for the game about to be set up (off unless chosen).
    const bool hintsOn = SavingParam::areHintsAllowed();
    hintsItem_ =
        inOwnMenu(lowerBlock_,
                  widgets::imageButton(hintsOn ? "checkbox_on.png" : "checkbox_off.png", "checkbox_off.png",
                                       [this](engine::MenuItem*) { checkboxHintsClicked(); }));
    hintsItem_->setAnchorPoint(engine::Point(0, 1));
    hintsItem_->setPosition(engine::Point(ScreenLayout::setupCheckboxLeft(box.width), nextTopY_));
    auto hintsCaption = widgets::localizedLabel("params.scene.hints.label", buttonText);
    hintsCaption->setAnchorPoint(engine::Point(0, 0.5f));
    hintsCaption->setPosition(
        engine::Point(ScreenLayout::setupAutozoomTextLeft(box.width), nextTopY_ - box.height / 2));
    lowerBlock_->addChild(hintsCaption);
    // The second box reuses the measures of the first, and the step down goes by the box, not by
    // its caption.
    nextTopY_ -= box.height + spacing_;

    addSeparator(lowerBlock_);
    nextTopY_ -= ScreenLayout::setupMainMenuDrop(playItem_->contentSize().height);
    // Has to stay the lowest element of the column: columnEndInWindow takes this button as the end
    // when it limits scrolling.
    mainMenuItem_ = addPictureButton(lowerBlock_, Utils::localizedString("params.scene.main.menu.button"), "",
                                     &ParamScene::mainMenuCallback);
}

// Builds a row and its sprites but does not show it or list it; appendRow does both. A level of -1
// makes a person's row, without the level button.
engine::RefPtr<ParamsPlayerEntity> ParamScene::createPlayerNode(const std::string& name, int level) {
    const float W = winSize_.width;
    // Below the lowest element of the last row, or where the count selector left off.
    const float top = playerRows_.empty() ? nextTopY_ : playerRows_.back()->bottom() - spacing_;
    auto row = engine::make<ParamsPlayerEntity>();
    row->name = name;
    row->level = level;
    row->rowNode = engine::Node::create();

    row->typeSprite =
        engine::Sprite::createWithSpriteFrameName(row->isHuman() ? "human_icon.png" : "computer_icon.png");
    const engine::Size icon = row->typeSprite->contentSize();
    row->typeSprite->setAnchorPoint(engine::Point(0, 1));
    row->typeSprite->setPosition(engine::Point(ScreenLayout::setupRowIconLeft(icon.width), top));
    row->rowNode->addChild(row->typeSprite);
    const engine::Rect iconBox = row->typeSprite->boundingBox();
    const float centreY = iconBox.midY();

    row->nameTitleLabel = widgets::localizedLabel("params.scene.player.name.label", captionSize(W));
    row->nameTitleLabel->setAnchorPoint(engine::Point(0, 0.5f));
    // Leaves as much room after the icon as there is before it: an icon from 20 to 60 puts the
    // caption at 80.
    row->nameTitleLabel->setPosition(engine::Point(iconBox.maxX() + iconBox.minX(), centreY));
    row->rowNode->addChild(row->nameTitleLabel);

    row->nameButton = engine::Sprite::createWithSpriteFrameName("button_blue_end_game.png");
    row->nameButton->setAnchorPoint(engine::Point(0, 0.5f));
    row->nameButton->setPosition(engine::Point(row->nameTitleLabel->boundingBox().maxX(), centreY));
    row->rowNode->addChild(row->nameButton);
    const engine::Size button = row->nameButton->contentSize();
    row->nameLabel = makePopupText(name, valueSize(W));
    row->nameLabel->setPosition(engine::Point(button.width / 2, button.height / 2));
    row->showName();
    row->nameButton->addChild(row->nameLabel);

    // The level elements line up with the name's button and caption, so those must be placed
    // first.
    if (!row->isHuman()) addLevelElements(row, row->nameButton->boundingBox().minY() - spacing_);
    nextTopY_ = row->bottom() - spacing_;
    return row;
}

// Adds the second line of a computer's row, both for a new row and for a person just turned into a
// computer. The row's level must be a valid index into the level labels, not -1, and top is in the
// row's own coordinates.
void ParamScene::addLevelElements(ParamsPlayerEntity* row, float top) {
    const float W = winSize_.width;
    row->levelButton = engine::Sprite::createWithSpriteFrameName("button_blue_end_game.png");
    row->levelButton->setAnchorPoint(engine::Point(0, 1));
    row->levelButton->setPosition(engine::Point(row->nameButton->boundingBox().minX(), top));
    row->rowNode->addChild(row->levelButton);
    const engine::Size button = row->levelButton->contentSize();
    row->levelButtonLabel = widgets::localizedLabel(BOT_LEVEL_LABELS[row->level], valueSize(W));
    row->levelButtonLabel->setPosition(engine::Point(button.width / 2, button.height / 2));
    row->levelButton->addChild(row->levelButtonLabel);
    // Right-aligned with the name's caption above it.
    row->levelTitleLabel = widgets::localizedLabel("params.scene.player.level.label", captionSize(W));
    row->levelTitleLabel->setAnchorPoint(engine::Point(1, 0.5f));
    row->levelTitleLabel->setPosition(
        engine::Point(row->nameTitleLabel->boundingBox().maxX(),
                      row->levelButton->boundingBox().minY() + button.height / 2));
    row->rowNode->addChild(row->levelTitleLabel);
}

// Call it after each change of nbPlayers_. The buttons are greyed at the same two limits that
// addOnePlayer and removeOnePlayer test themselves.
void ParamScene::showPlayerCount() {
    countLabel_->setString(Utils::intToString(nbPlayers_));
    removeItem_->setEnabled(nbPlayers_ > PARAM_MIN_PLAYERS);
    addItem_->setEnabled(nbPlayers_ < PARAM_SEAT_RECORDS);
}

// Shifts everything below the given row: a positive dy closes the column up, a negative one opens
// it. The row itself stays. A row no longer in playerRows_, as in removeOnePlayer, matches none,
// so only the lower block moves.
void ParamScene::updatePositions(ParamsPlayerEntity* row, float dy) {
    nextTopY_ += dy;
    // Moved at once: the next tap reads the new places, whatever the frame.
    bool below = false;
    for (auto& r : playerRows_) {
        if (below) r->rowNode->setPosition(r->rowNode->position() + engine::Point(0, dy));
        if (r.get() == row) below = true;
    }
    lowerBlock_->setPosition(lowerBlock_->position() + engine::Point(0, dy));
    // No empty space under the column's end once it has closed up.
    const float end = columnEndInWindow();
    // Lowers the column by the gap under its end, but not past its start at 0: at 100 with a gap
    // of 30 it goes to 70, at 20 with the same gap to 0.
    if (end >= 0) column_->setPosition(engine::Point(0, std::max(column_->position().y - end, 0.0f)));
}

// Height of the column's end above the window's bottom, with a quarter of the button's height left
// as margin; negative while the end is out of sight. A button 80 high whose lower edge is at 100
// gives 80.
float ParamScene::columnEndInWindow() const {
    return mainMenuItem_->convertToWorldSpace(engine::Point(0, 0)).y -
           mainMenuItem_->contentSize().height / 4;
}

// A positive d is a finger moving down. The column rests at 0 and rises as one scrolls towards its
// end: from 50, a d of 30 gives 20, while a d of 80 stops at 0.
void ParamScene::scrollColumn(float d) {
    const float y = column_->position().y;
    const float candidate = y - d;
    // Limits the upward scroll. With the column at 100, its end at -20 and d at -50, the plain
    // move would reach 150 and lift the end to 30; end - d is 30, so the column stops at 100 + 20
    // = 120.
    const float end = columnEndInWindow();
    float next;
    if (d >= 0)
        next = candidate > 0 ? candidate : 0; // finger down: never below the start
    else if (end > 0)
        next = 0; // the whole column shows already
    else if (end - d >= 0)
        next = y - end; // the end stops on the window's bottom
    else
        next = candidate;
    column_->setPosition(engine::Point(0, next));
}
