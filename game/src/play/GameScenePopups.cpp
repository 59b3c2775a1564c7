// The dimming layer under every popup, the in-game menu popup and the "+N"
// pop-in after a person's move.
#include "common/ScreenLayout.h"
#include "play/GameScene.h"

#include "common/Utils.h"
#include "play/GameMenu.h"
#include "play/ScorePopin.h"

#include "engine/Action.h"
#include "engine/Label.h"

void GameScene::displaySmokeView(int z) {
    // Shown once: a second call (the game ending while the score details dim the
    // screen) moves the one layer to the new depth.
    if (smokeView) {
        if (smokeView->parent() == this) reorderChild(smokeView, z);
        return;
    }
    smokeView = engine::ColorLayer::create(engine::Color4B{0, 0, 0, ScreenLayout::dimmingOpacity},
                                           winSize.width, winSize.height);
    smokeView->setPosition(engine::Point(0, 0));
    addChild(smokeView, z);
}

void GameScene::hideSmokeView() {
    if (!smokeView) return;
    smokeView->removeFromParent();
    smokeView = nullptr;
}

void GameScene::enterPopupState(int popupState, int dimmingZ) {
    state = popupState;
    gameMenu->setEnableMenus(false);
    displaySmokeView(dimmingZ);
}

void GameScene::returnToNormalState() {
    state = GAME_STATE_NORMAL;
    gameMenu->setEnableMenus(true);
    hideSmokeView();
}

void GameScene::displayMainMenuGamePopup() {
    enterPopupState(GAME_STATE_MENU, 5);
    if (gamePopup) gamePopup->removeFromParent();
    gamePopup = engine::Sprite::createWithSpriteFrameName("popup_game_menu.png");
    gamePopup->setPosition(engine::Point(winSize.width / 2, winSize.height / 2));
    addChild(gamePopup, 6);
    engine::Size popup = gamePopup->contentSize();
    // Saying the game is saved after every turn would be untrue once a save has failed.
    std::string saving = saveFailing ? Utils::localizedString("game.scene.cannot.save.label")
                                     : Utils::localizedString("game.scene.autosave.label");
    auto saved = engine::Label::create(saving, "univers_condensed.ttf",
                                       ScreenLayout::menuPopupNoticeSize(popup.width));
    saved->setAnchorPoint(engine::Point(0.5f, 1));
    saved->setPosition(engine::Point(popup.width / 2, popup.height - saved->contentSize().height / 2));
    gamePopup->addChild(saved);
    addMenuGameToPopup();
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
