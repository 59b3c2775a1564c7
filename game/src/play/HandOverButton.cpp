#include "play/HandOverButton.h"

#include "common/PopupParts.h"
#include "common/Utils.h"
#include "engine/SceneManager.h"

HandOverButton::HandOverButton(float rackBandHeight, std::function<void()> onPressed) {
    engine::Size win = engine::SceneManager::shared().windowSize();
    engine::Size b = frameSize("button_exchange.png");
    item_ =
        makeLabelledButton("button_exchange.png", "button_exchange.png", "button_deselected.png", "",
                           b.width / 1070 * 120, [cb = std::move(onPressed)](engine::MenuItem*) { cb(); });
    label_ = buttonLabel(item_);
    auto menu = engine::Menu::create({item_});
    menu->alignItemsVertically(b.height / 2);
    menu->setPosition({win.width / 2, 1.5f * rackBandHeight});
    addChild(menu);
    setVisible(false);
}

void HandOverButton::showFor(const std::string& playerName) {
    label_->setString(
        fillFormat(Utils::localizedString("game.scene.players.turn.format.button"), playerName));
    // A ten-letter name would reach the button's rounded ends.
    shrinkToWidth(label_, item_->contentSize().width * 0.9f);
    setVisible(true);
}
