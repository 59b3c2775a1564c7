#include "play/PassConfirmPopup.h"

#include "common/Utils.h"
#include "engine/SceneManager.h"
#include "play/PopupParts.h"

PassConfirmPopup::PassConfirmPopup(std::function<void(engine::MenuItem*)> onAnswer) {
    engine::Size win = engine::SceneManager::shared().windowSize();
    popup_ = engine::Sprite::createWithSpriteFrameName("popup.png");
    popup_->setPosition({win.width / 2, win.height / 2});
    addChild(popup_);
    engine::Size p = popup_->contentSize();

    const char* button = "button_blue_end_game.png";
    engine::Size b = frameSize(button);
    float q = b.height / 4;
    auto make = [&](const char* key, int tag, engine::Point anchor, engine::Point at) {
        auto item = makeLabelledButton(button, button, button, Utils::localizedString(key),
                                       b.width / 800 * 120, onAnswer);
        item->setTag(tag);
        item->setScale(0.5f);
        item->setAnchorPoint(anchor);
        item->setPosition(at);
        return item;
    };
    no_ = make("commons.no", NO_TAG, {1, 0}, {p.width / 2 - q, 2 * q});
    yes_ = make("commons.yes", YES_TAG, {0, 0}, {p.width / 2 + q, 2 * q});
    auto menu = engine::Menu::create({no_, yes_});
    menu->setPosition({0, 0});
    popup_->addChild(menu);

    auto question = makePopupText(Utils::localizedString("game.scene.confirm.pass.turn.popup.label"),
                                  p.width / 1000 * 80, p.width * 0.9f);
    question->setPosition({p.width / 2, (p.height + no_->boundingBox().maxY()) / 2});
    popup_->addChild(question);
}
