/*
 * Builds a popup in the middle of the window with a title, a message and one OK button. The layout
 * is done once, in shares of the popup art's size, and the two getters read the texts back from
 * the labels. A press does nothing but run the caller's callback, so closing the popup is up to
 * that callback.
 */
#include "play/MessagePopup.h"

#include "common/Utils.h"
#include "engine/SceneManager.h"
#include "play/PopupParts.h"

MessagePopup::MessagePopup(const std::string& title, const std::string& message, std::function<void()> onOk) {
    setSpriteFrame(createWithSpriteFrameName("popup.png")->spriteFrame());
    engine::Size win = engine::SceneManager::shared().windowSize();
    engine::Size p = contentSize();
    setPosition({win.width / 2, win.height / 2});

    title_ = makePopupText(title, p.width * 90 / 1000, p.width * 0.9f);
    title_->setAnchorPoint({0.5f, 1});
    title_->setPosition({p.width / 2, p.height * 0.95f});
    addChild(title_);

    message_ = makePopupText(message, p.width * 70 / 1000, p.width * 0.9f);
    message_->setPosition({p.width / 2, p.height / 2});
    addChild(message_);

    float w = frameSize("validate_button.png").width;
    // The callback is moved into the button and called without a test, so it must not be empty.
    ok_ = makeLabelledButton("validate_button.png", "validate_button.png", "validate_button_deselected.png",
                             Utils::localizedString("commons.ok"), w * 60 / 470,
                             [cb = std::move(onOk)](engine::MenuItem*) { cb(); });
    ok_->setAnchorPoint({0.5f, 0});
    auto menu = engine::Menu::create({ok_});
    menu->setPosition({p.width / 2, p.height * 0.1f});
    addChild(menu);
}

const std::string& MessagePopup::title() const {
    return title_->string();
}
const std::string& MessagePopup::message() const {
    return message_->string();
}
