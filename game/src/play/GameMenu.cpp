/*
 * Builds the footer bar with its five turn buttons and the separate menu button at the top left,
 * and decides which of them can be pressed. A press goes from the item's lambda to a callback
 * here, which passes it on to the game screen. The five buttons follow the state of the board and
 * the bag, while the two menus can also be switched as a whole.
 */
#include "play/GameMenu.h"

#include "Rules.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/GameScene.h"

#include "engine/SceneManager.h"
#include "engine/Sprite.h"

namespace {

using Press = void (GameMenu::*)(engine::MenuItem*);

engine::RefPtr<engine::MenuItem> footerItem(GameMenu* menu, const std::string& name, Press press) {
    auto item = engine::MenuItem::createWithFrames(
        name + ".png", name + "_pushed.png", name + "_disabled.png",
        [menu, press](engine::MenuItem* sender) { (menu->*press)(sender); });
    item->setAnchorPoint(engine::Point(0.5f, 0));
    return item;
}

} // namespace

GameMenu::GameMenu(GameScene* screen) : screen(screen) {
    engine::SceneManager& manager = engine::SceneManager::shared();
    scaleFactor = manager.contentScaleFactor();
    winSize = manager.windowSize();

    barNode = engine::Node::create();
    barNode->setAnchorPoint(engine::Point(0, 0));
    barNode->setPosition(engine::Point(0, 0));
    auto background = engine::Sprite::createWithSpriteFrameName("footer_menu_background.png");
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(engine::Point(0, 0));
    barNode->addChild(background, 0);
    // The bar takes the background's size, which the footer layout below reads.
    barNode->setContentSize(background->contentSize());

    shuffleItem = footerItem(this, "shuffle", &GameMenu::shuffleCallback);
    getBackItem = footerItem(this, "get_back", &GameMenu::getBackCallback);
    exchangeItem = footerItem(this, "reload", &GameMenu::exchangeCallback);
    playItem = footerItem(this, "play", &GameMenu::playTurnCallback);
    passItem = footerItem(this, "pass", &GameMenu::passCallback);
    footerMenu = engine::Menu::create({shuffleItem, getBackItem, exchangeItem, playItem, passItem});
    engine::Size bar = barNode->contentSize();
    footerMenu->setAnchorPoint(engine::Point(0.5f, 0));
    footerMenu->setContentSize(bar);
    footerMenu->setPosition(engine::Point(bar.width / 2, 0));
    // The width left over by five buttons is cut into five parts: a bar of 640 with buttons of 100
    // gives gaps of 28. Four lie between the buttons and the fifth is left for the two ends.
    footerMenu->alignItemsHorizontally((bar.width - 5 * shuffleItem->contentSize().width) / 5);
    barNode->addChild(footerMenu);

    menuButtonItem =
        engine::MenuItem::createWithFrames("menu_button.png", "menu_button.png", "menu_button.png",
                                           [this](engine::MenuItem* sender) { menuCallback(sender); });
    menuButtonItem->setAnchorPoint(engine::Point(0, 1));
    menuButtonItem->setPosition(engine::Point(0, 0));
    topLeftMenu = engine::Menu::create({menuButtonItem});
    topLeftMenu->setPosition(engine::Point(0, winSize.height));
    barNode->addChild(topLeftMenu);
}

void GameMenu::updateStatesFromBoard(Board* board, Bag* bag) {
    updateStates(!board->getPlacedTiles().empty(),
                 unsigned(bag->nbTilesLeft()) >= unsigned(Rules::maxRackTiles()));
}

// Tiles on the board allow taking back and playing; an empty board allows passing, and exchanging
// if the bag holds enough. Exchange and pass are therefore never on together with play.
void GameMenu::updateStates(bool tilesOnBoard, bool canExchange) {
    shuffleItem->setEnabled(true);
    getBackItem->setEnabled(tilesOnBoard);
    exchangeItem->setEnabled(!tilesOnBoard && canExchange);
    playItem->setEnabled(tilesOnBoard);
    passItem->setEnabled(!tilesOnBoard);
    menuButtonItem->setEnabled(true);
}

// The flag decides only about the menu button: the five footer buttons go off even when it is
// false. updateStates() brings them back.
void GameMenu::disableItems(bool flag) {
    for (engine::MenuItem* item :
         {shuffleItem.get(), getBackItem.get(), exchangeItem.get(), playItem.get(), passItem.get()})
        item->setEnabled(false);
    menuButtonItem->setEnabled(!flag);
}

void GameMenu::setEnableTopLeftMenuButton(bool flag) {
    menuButtonItem->setEnabled(flag);
}

// Switches the menus and not their items, so each button keeps its own enabled state for when the
// menus come back.
void GameMenu::setEnableMenus(bool flag) {
    footerMenu->setEnabled(flag);
    topLeftMenu->setEnabled(flag);
}

void GameMenu::shuffleCallback(engine::MenuItem* sender) {
    if (screen) screen->shuffleCallback(sender);
}
void GameMenu::getBackCallback(engine::MenuItem* sender) {
    if (screen) screen->getBackCallback(sender);
}
void GameMenu::exchangeCallback(engine::MenuItem* sender) {
    if (screen) screen->exchangeCallback(sender);
}
void GameMenu::playTurnCallback(engine::MenuItem* sender) {
    if (screen) screen->playTurnCallback(sender);
}
void GameMenu::passCallback(engine::MenuItem* sender) {
    if (screen) screen->passCallback(sender);
}
void GameMenu::menuCallback(engine::MenuItem* sender) {
    if (screen) screen->menuCallback(sender);
}
