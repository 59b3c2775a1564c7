// The in-game menu popup and the "+N" pop-in after a person's move.
#include "common/ScreenLayout.h"
#include "play/GameScene.h"

#include "common/Utils.h"
#include "play/GameMenu.h"
#include "play/ScorePopin.h"

#include "engine/Action.h"
#include "engine/Label.h"

void GameScene::setMenusEnabled(bool on) {
    if (gameMenu) gameMenu->setEnableMenus(on);
}

void GameScene::displayMainMenuGamePopup() {
    // Asked before the popup changes the state: a hint is for the person whose turn it is, now.
    const bool withHint = hintOffered();
    auto gamePopup = engine::Sprite::createWithSpriteFrameName("popup_game_menu.png");
    gamePopup->setPosition(engine::Point(winSize.width / 2, winSize.height / 2));
    popups.open(gamePopup, {GAME_STATE_MENU, [this] { backToBoardCallback(); }});
    engine::Size popup = gamePopup->contentSize();
    // Saying the game is saved after every turn would be untrue once a save has failed.
    std::string saving = saveFailing ? Utils::localizedString("game.scene.cannot.save.label")
                                     : Utils::localizedString("game.scene.autosave.label");
    auto saved =
        engine::Label::create(saving, ScreenLayout::textFont, ScreenLayout::menuPopupNoticeSize(popup.width));
    saved->setAnchorPoint(engine::Point(0.5f, 1));
    saved->setPosition(engine::Point(popup.width / 2, popup.height - saved->contentSize().height / 2));
    gamePopup->addChild(saved);
    addMenuGameToPopup(gamePopup, true, false, withHint);
}

void GameScene::showScoreDone(int points) {
    destroyScorePopin();
    scorePopin = ScorePopin::create(points, [this](ScorePopin* faded) {
        if (faded == scorePopin.get()) destroyScorePopin();
    });
    addChild(scorePopin, 10);
}

void GameScene::destroyScorePopin() {
    if (!scorePopin) return;
    engine::RefPtr<engine::ColorLayer> popin = scorePopin;
    scorePopin = nullptr;
    popin->removeAllChildren();
    popin->removeFromParent();
}
