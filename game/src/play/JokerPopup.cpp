/*
 * Lets the player pick the letter that a blank tile stands for, by tapping one of 26 keys or by
 * typing it. Both ways end in choose(), which writes the letter into the text field. That field is
 * the one store of the choice: letter() reads it back, and the key tints and the validate button
 * are set to follow it. The popup registers itself as keyboard listener and as the field's
 * delegate while it is built, and the destructor undoes both.
 */
#include "play/JokerPopup.h"

#include "common/PopupParts.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "play/Board.h"

#include <algorithm>
#include <cctype>

JokerPopup::JokerPopup(std::function<void()> onValidate) {
    setSpriteFrame(createWithSpriteFrameName("popup.png")->spriteFrame());
    engine::SceneManager& m = engine::SceneManager::shared();
    engine::Size win = m.windowSize();
    engine::Size p = contentSize();
    setPosition({win.width / 2, win.height / 2});
    setVisible(false);

    auto title = makePopupText(Utils::localizedString("game.scene.select.joker.label"),
                               ScreenLayout::jokerTitle.of(p.width));
    title->setAnchorPoint({0.5f, 1});
    title->setPosition({p.width / 2, p.height * ScreenLayout::popupTitleTop});
    addChild(title);

    // The 26 letters as keys to tap, in rows under the title.
    const float side = ScreenLayout::jokerKeySide(p.width, p.height);
    const float gridTop = p.height * ScreenLayout::jokerKeysTop;
    keysMenu_ = engine::Menu::create();
    keysMenu_->setPosition({0, 0});
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('A' + i);
        const int row = i / ScreenLayout::jokerKeysPerRow, column = i % ScreenLayout::jokerKeysPerRow;
        // If a row held 9 keys, i = 25 would give row 2, column 7 and inRow = min(9, 26 - 18) = 8,
        // so the last row is centred on 8 keys and not on 9.
        const int inRow = std::min(ScreenLayout::jokerKeysPerRow, 26 - row * ScreenLayout::jokerKeysPerRow);
        // Called twice for each key, because the normal and the pressed look need a sprite each.
        // Scaling by side over the art's width makes the tile exactly side wide.
        auto face = [&](bool pressed) {
            auto tile = createWithSpriteFrameName("tiles.png");
            tile->setScale(side / tile->contentSize().width);
            tile->setAnchorPoint({0, 0});
            Board::addLetterLabel(letter, tile, side / tile->contentSize().width);
            if (pressed) tile->setColor(toColor(ScreenLayout::laidThisTurnTint));
            return tile;
        };
        auto normal = face(false);
        auto key = engine::MenuItem::create(normal, face(true), nullptr,
                                            [this, letter](engine::MenuItem*) { choose(letter); });
        key->setContentSize({side, side});
        key->setAnchorPoint({0.5f, 0.5f});
        // Each row centred: the last one holds fewer keys.
        key->setPosition({p.width / 2 + (float(column) - float(inRow - 1) / 2) * side,
                          gridTop - (float(row) + 0.5f) * side});
        // Index i stands for the letter 'A' + i. markChosenKey() and markedKey() count on this
        // order.
        keyFaces_.push_back(normal);
        keys_.push_back(key);
        keysMenu_->addChild(key);
    }
    addChild(keysMenu_);

    // The blank as it will lie, with the letter chosen, at the bottom left.
    tile_ = createWithSpriteFrameName("tiles.png");
    const float tileSide = p.height * ScreenLayout::jokerTileShare;
    tile_->setScale(tileSide / tile_->contentSize().width);
    tile_->setAnchorPoint({0, 0});
    tile_->setPosition({p.width * 0.06f, p.height * ScreenLayout::jokerButtonBottom});
    addChild(tile_);

    // The field is a child of the tile, so it is placed and sized in the tile's own unscaled units
    // and then shrinks or grows with it.
    engine::Size t = tile_->contentSize();
    field_ = engine::TextField::create("?", ScreenLayout::textFont, ScreenLayout::jokerLetter.of(t.width));
    field_->setTextColor(toColor(ScreenLayout::blankLetterColour));
    field_->setPlaceholderColor(toColor(ScreenLayout::inkColour));
    field_->setPosition({t.width / 2, t.height / 2});
    field_->setDelegate(this);
    tile_->addChild(field_);

    const ScreenLayout::MessageLook& look = ScreenLayout::noticeLook;
    float w = frameSize(look.buttonFrame).width;
    // The callback is called without a test, so an empty function would throw on the first press.
    validate_ = makeLabelledButton(look.buttonFrame, look.buttonFrame, look.disabledButtonFrame,
                                   Utils::localizedString("commons.validate"), look.buttonText.of(w),
                                   [cb = std::move(onValidate)](engine::MenuItem*) { cb(); });
    validate_->setAnchorPoint({0.5f, 0});
    // No letter is held yet. choose() enables the button, and reset() or a deletion disables it
    // again.
    validate_->setEnabled(false);
    menu_ = engine::Menu::create({validate_});
    menu_->setPosition({p.width / 2, p.height * ScreenLayout::jokerButtonBottom});
    addChild(menu_);

    m.keyboard().addListener(this);
}

// The keyboard and the field were both given this object, so both must let go of it before it is
// gone.
JokerPopup::~JokerPopup() {
    engine::SceneManager::shared().keyboard().removeListener(this);
    field_->setDelegate(nullptr);
}

// Visible first: keyboardWillShow() ignores a hidden popup and would not lift it above the
// keyboard. A letter chosen earlier stays until reset().
void JokerPopup::open() {
    setVisible(true);
    field_->attachWithKeyboard();
}

void JokerPopup::close() {
    setVisible(false);
    field_->detachFromKeyboard();
}

// The text is cleared before the keys are marked, since the marking reads the field: with no text
// letter() is 0, which matches no key.
void JokerPopup::reset() {
    field_->setText("");
    validate_->setEnabled(false);
    markChosenKey();
}

// Expects a capital from A to Z, as the keys and the typed path give it. The field is written
// before markChosenKey(), which reads the letter back from there.
void JokerPopup::choose(char letter) {
    field_->setText(std::string(1, letter));
    validate_->setEnabled(true);
    field_->detachFromKeyboard();
    markChosenKey();
}

// White means unmarked, and markedKey() relies on that too. Each face is set again, so the former
// choice loses its tint.
void JokerPopup::markChosenKey() {
    const char chosen = letter();
    for (size_t i = 0; i < keyFaces_.size(); ++i)
        keyFaces_[i]->setColor(chosen == char('A' + i) ? toColor(ScreenLayout::lastMoveTint)
                                                       : engine::Color3B{255, 255, 255});
}

// Gives 0 while no letter is chosen.
char JokerPopup::letter() const {
    return field_->text().empty() ? 0 : field_->text()[0];
}

// The tile's box is in the popup's coordinates, so the touch is converted to them first. A hidden
// popup takes no touch.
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
    // The byte test comes first, so isalpha() sees plain ASCII whatever the locale. An accented
    // letter in UTF-8 starts with a byte of 0x80 or more, and an empty text reads as 0, which is
    // no letter.
    if (c >= 0x80 || !std::isalpha(c)) return false;
    // One letter only: it replaces the one held, and the keyboard goes so that
    // the person sees the popup whole and can validate.
    (void)field;
    // Typing "c" stores "C". The answer is still false, because choose() has already written the
    // letter and the field must not insert it a second time.
    choose(static_cast<char>(std::toupper(c)));
    return false;
}

// The letter is still in the field at this point, so markChosenKey() would tint its key again; the
// faces are whitened directly instead.
bool JokerPopup::textFieldShouldDelete(engine::TextField*, const std::string&) {
    validate_->setEnabled(false);
    // The field empties after this answer: no key stays marked.
    for (auto& face : keyFaces_)
        face->setColor({255, 255, 255});
    return true;
}

// Lifts the popup when its lower edge would lie under the keyboard. With a height of 400, a centre
// at 300 and a keyboard 250 high, the edge at 100 is covered, so the centre moves to 250 + 220 =
// 470 and leaves a gap of 20.
void JokerPopup::keyboardWillShow(const engine::Rect& frame) {
    engine::log("JokerPopup", "keyboard frame %f %f %f %f", frame.origin.x, frame.origin.y, frame.size.width,
                frame.size.height);
    if (!isVisible()) return;
    float height = contentSize().height;
    if (position().y - height / 2 < frame.size.height)
        setPosition({position().x, frame.size.height + height * 1.1f / 2});
}

// Finds the marked key from the colours on show and not from the field, so it tells what the
// player sees. Gives 0 when each face is white.
char JokerPopup::markedKey() const {
    for (size_t i = 0; i < keyFaces_.size(); ++i)
        if (keyFaces_[i]->color() != engine::Color3B{255, 255, 255}) return static_cast<char>('A' + i);
    return 0;
}
