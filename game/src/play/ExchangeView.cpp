/*
 * Builds the exchange screen's confirm and cancel buttons as a centred column, and keeps a hint
 * text that joins the scene only when showInstruction() hands it a layer.
 */
#include "play/ExchangeView.h"
#include "common/ScreenLayout.h"

#include "common/PopupParts.h"
#include "common/Utils.h"
#include "engine/SceneManager.h"

ExchangeView::ExchangeView(std::function<void()> onOk, std::function<void()> onCancel) {
    engine::Size win = engine::SceneManager::shared().windowSize();
    engine::Size b = frameSize("button_exchange.png");
    // Both labels take their text size from the exchange button's width, so they match.
    float f = ScreenLayout::buttonTextSize(b.width);
    ok_ = makeLabelledButton("button_exchange.png", "button_exchange.png", "button_deselected.png",
                             Utils::localizedString("game.scene.exchange.title"), f,
                             [cb = std::move(onOk)](engine::MenuItem*) { cb(); });
    // Confirming starts switched off; nothing in this constructor turns it on.
    ok_->setEnabled(false);
    cancel_ = makeLabelledButton("button_cancel.png", "button_cancel.png", "button_cancel.png",
                                 Utils::localizedString("commons.cancel"), f,
                                 [cb = std::move(onCancel)](engine::MenuItem*) { cb(); });
    auto menu = engine::Menu::create({ok_, cancel_});
    menu->alignItemsVertically(ScreenLayout::exchangeButtonGap(b.height));
    menu->setPosition({win.width / 2, win.height / 2});
    addChild(menu);

    instruction_ = makePopupText(Utils::localizedString("game.scene.select.letters.to.exchange.label"),
                                 ScreenLayout::exchangeHint.of(win.width));
}

void ExchangeView::showInstruction(engine::Node* dimmingLayer, float aboveY) {
    engine::Size win = engine::SceneManager::shared().windowSize();
    // The hint leaves any earlier parent first, so this can be called again with another layer.
    // With aboveY 200 and a hint 40 high, it is placed at y 240.
    instruction_->removeFromParent();
    instruction_->setPosition({win.width / 2, aboveY + instruction_->contentSize().height});
    dimmingLayer->addChild(instruction_, 2);
}
