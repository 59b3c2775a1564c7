#include "play/JokerPopup.h"

#include "common/PopupParts.h"
#include "common/Utils.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

#include <cctype>

JokerPopup::JokerPopup(std::function<void()> onValidate) {
    setSpriteFrame(createWithSpriteFrameName("popup.png")->spriteFrame());
    engine::SceneManager& m = engine::SceneManager::shared();
    engine::Size win = m.windowSize();
    engine::Size p = contentSize();
    setPosition({win.width / 2, win.height / 2});
    setVisible(false);

    auto title = makePopupText(Utils::localizedString("game.scene.select.joker.label"), p.width * 80 / 1000);
    title->setAnchorPoint({0.5f, 1});
    title->setPosition({p.width / 2, p.height * 0.95f});
    addChild(title);

    tile_ = createWithSpriteFrameName("tiles.png");
    tile_->setPosition({p.width / 2, p.height / 2});
    addChild(tile_);

    engine::Size t = tile_->contentSize();
    field_ = engine::TextField::create("?", "univers_condensed.ttf", t.width * 160 / 200);
    field_->setTextColor({0, 0, 0});
    field_->setPlaceholderColor({0, 0, 0});
    field_->setPosition({t.width / 2, t.height / 2});
    field_->setDelegate(this);
    tile_->addChild(field_);

    float w = frameSize("validate_button.png").width;
    validate_ =
        makeLabelledButton("validate_button.png", "validate_button.png", "validate_button_deselected.png",
                           Utils::localizedString("commons.validate"), w * 60 / 470,
                           [cb = std::move(onValidate)](engine::MenuItem*) { cb(); });
    validate_->setAnchorPoint({0.5f, 0});
    validate_->setEnabled(false);
    menu_ = engine::Menu::create({validate_});
    menu_->setPosition({p.width / 2, p.height * 0.05f});
    addChild(menu_);

    m.keyboard().addListener(this);
}

JokerPopup::~JokerPopup() {
    engine::SceneManager::shared().keyboard().removeListener(this);
    field_->setDelegate(nullptr);
}

void JokerPopup::open() {
    setVisible(true);
    field_->attachWithKeyboard();
}

void JokerPopup::close() {
    setVisible(false);
    field_->detachFromKeyboard();
}

void JokerPopup::reset() {
    field_->setText("");
    validate_->setEnabled(false);
}

char JokerPopup::letter() const {
    return field_->text().empty() ? 0 : field_->text()[0];
}

bool JokerPopup::reopenKeyboardIfTouched(const engine::Touch& touch) {
    if (!isVisible() || !tile_->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) return false;
    field_->attachWithKeyboard();
    return true;
}

bool JokerPopup::textFieldShouldInsert(engine::TextField* field, const std::string& text) {
    if (text[0] == '\n') return true;
    // Tiles carry the letters A to Z only: anything else, an accented letter
    // included, is refused without a word.
    unsigned char c = static_cast<unsigned char>(text[0]);
    if (c >= 0x80 || !std::isalpha(c)) return false;
    // One letter only: it replaces the one held, and the keyboard goes so that
    // the person sees the popup whole and can validate.
    field->setText(std::string(1, static_cast<char>(std::toupper(c))));
    validate_->setEnabled(true);
    field->detachFromKeyboard();
    return false;
}

bool JokerPopup::textFieldShouldDelete(engine::TextField*, const std::string&) {
    validate_->setEnabled(false);
    return true;
}

void JokerPopup::keyboardWillShow(const engine::Rect& frame) {
    engine::log("JokerPopup", "keyboard frame %f %f %f %f", frame.origin.x, frame.origin.y, frame.size.width,
                frame.size.height);
    if (!isVisible()) return;
    float height = contentSize().height;
    if (position().y - height / 2 < frame.size.height)
        setPosition({position().x, frame.size.height + height * 1.1f / 2});
}
