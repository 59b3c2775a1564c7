/*
 * Builds one labelled button, centred in the rack band and hidden at first, whose text is written
 * anew for the player it is shown for. The constructor does the layout once; showFor then fills in
 * the name, fits the text and makes the button visible.
 */
#include "play/HandOverButton.h"
#include "common/ScreenLayout.h"

#include "common/PopupParts.h"
#include "common/Utils.h"
#include "engine/SceneManager.h"

HandOverButton::HandOverButton(float rackBandHeight, std::function<void()> onPressed) {
    engine::Size win = engine::SceneManager::shared().windowSize();
    engine::Size b = frameSize("button_exchange.png");
    // The label starts empty; showFor writes it before it makes the button visible.
    item_ = makeLabelledButton("button_exchange.png", "button_exchange.png", "button_deselected.png", "",
                               ScreenLayout::buttonTextSize(b.width),
                               [cb = std::move(onPressed)](engine::MenuItem*) { cb(); });
    label_ = buttonLabel(item_);
    menu_ = engine::Menu::create({item_});
    menu_->alignItemsVertically(b.height / 2);
    menu_->setPosition({win.width / 2, ScreenLayout::rackCentreY(rackBandHeight)});
    addChild(menu_);
    setVisible(false);
}

void HandOverButton::showFor(const std::string& playerName) {
    label_->setString(
        fillFormat(Utils::localizedString("game.scene.players.turn.format.button"), playerName));
    // A ten-letter name would reach the button's rounded ends.
    shrinkToWidth(label_, item_->contentSize().width * ScreenLayout::handOverTextRoom);
    setVisible(true);
}
