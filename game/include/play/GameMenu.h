// The game screen's menu bar: five buttons along the bottom edge (shuffle the
// rack, take the tiles back from the board, exchange, play, pass) and the menu
// button in the top-left corner. It decides which buttons are usable from two
// facts: whether the person has tiles on the board this turn, and whether the bag
// still holds a full rack. Every press goes to the game screen that owns the bar
// (given at construction, rather than found through GameScene::getInstance()),
// which checks the turn and its state before it acts.
#pragma once

#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"

class Bag;
class Board;
class GameScene;

class GameMenu : public engine::Ref {
  public:
    // The sprite sheets must be loaded. `screen` owns the bar and outlives it;
    // none makes a bar on its own whose presses go nowhere (its tests).
    explicit GameMenu(GameScene* screen);

    engine::Node* getNode() const { return barNode.get(); }

    void updateStatesFromBoard(Board* board, Bag* bag);
    void updateStates(bool tilesOnBoard, bool canExchange);
    // The five footer items off; the menu button on exactly when `flag` is false.
    void disableItems(bool flag);
    void setEnableTopLeftMenuButton(bool flag);
    // Touch handling of both menus as a whole; the items keep their own flags.
    void setEnableMenus(bool flag);

    void shuffleCallback(engine::MenuItem* sender);
    void getBackCallback(engine::MenuItem* sender);
    void exchangeCallback(engine::MenuItem* sender);
    void playTurnCallback(engine::MenuItem* sender);
    void passCallback(engine::MenuItem* sender);
    void menuCallback(engine::MenuItem* sender);

    engine::Menu* getFooterMenu() const { return footerMenu.get(); }
    engine::Menu* getTopLeftMenu() const { return topLeftMenu.get(); }
    engine::MenuItem* getShuffleItem() const { return shuffleItem.get(); }
    engine::MenuItem* getGetBackItem() const { return getBackItem.get(); }
    engine::MenuItem* getExchangeItem() const { return exchangeItem.get(); }
    engine::MenuItem* getPlayItem() const { return playItem.get(); }
    engine::MenuItem* getPassItem() const { return passItem.get(); }
    engine::MenuItem* getMenuButtonItem() const { return menuButtonItem.get(); }

  private:
    GameScene* screen;
    engine::RefPtr<engine::Node> barNode;
    engine::RefPtr<engine::Menu> footerMenu;
    engine::RefPtr<engine::Menu> topLeftMenu;
    float scaleFactor;
    engine::Size winSize;
    engine::RefPtr<engine::MenuItem> shuffleItem;
    engine::RefPtr<engine::MenuItem> getBackItem;
    engine::RefPtr<engine::MenuItem> exchangeItem;
    engine::RefPtr<engine::MenuItem> playItem;
    engine::RefPtr<engine::MenuItem> passItem;
    engine::RefPtr<engine::MenuItem> menuButtonItem;
};
