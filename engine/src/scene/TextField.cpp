#include "engine/TextField.h"

#include "engine/Action.h"
#include "engine/ColorLayer.h"
#include "engine/SceneManager.h"

#include <algorithm>

namespace engine {

TextField::TextField(std::string placeholder, std::string font, float size)
    : Label(placeholder, std::move(font), size, 0, TextAlignment::Center),
      placeholder_(std::move(placeholder)) {
    refresh();
}

TextField::~TextField() {
    // The delegate (a screen) may be gone already; a dying field tells no one.
    delegate_ = nullptr;
    SceneManager::shared().keyboard().detach(this);
}

void TextField::setText(const std::string& text) {
    text_ = text;
    refresh();
}

void TextField::setPlaceholder(const std::string& p) {
    placeholder_ = p;
    refresh();
}

void TextField::setTextColor(Color3B c) {
    textColor_ = c;
    refresh();
}

void TextField::setPlaceholderColor(Color3B c) {
    placeholderColor_ = c;
    refresh();
}

void TextField::refresh() {
    bool empty = text_.empty();
    setString(empty ? placeholder_ : text_);
    setColor(empty ? placeholderColor_ : textColor_);
    updateCaret();
}

void TextField::setShowsCaret(bool shows) {
    showsCaret_ = shows;
    updateCaret();
}

void TextField::updateCaret() {
    const bool wanted = showsCaret_ && isAttached();
    if (!wanted) {
        if (caret_) caret_->removeFromParent();
        caret_ = nullptr;
        return;
    }
    const float height = fontSize() * 1.1f, width = std::max(1.0f, fontSize() / 12);
    if (!caret_) {
        caret_ = ColorLayer::create(Color4B{textColor_.r, textColor_.g, textColor_.b, 255}, width, height);
        addChild(caret_);
        blink();
    }
    // After the text, or in the middle of the field while only the placeholder shows.
    const Size box = contentSize();
    const float x = text_.empty() ? 0 : box.width + width;
    caret_->setPosition(Point(x, (box.height - height) / 2));
}

void TextField::blink() {
    if (!caret_) return;
    caret_->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] {
                                            if (!caret_) return;
                                            caret_->setVisible(!caret_->isVisible());
                                            blink();
                                        })}));
}

bool TextField::attachWithKeyboard() {
    SceneManager::shared().keyboard().attach(this);
    return isAttached();
}

bool TextField::detachFromKeyboard() {
    if (!isAttached()) return false;
    SceneManager::shared().keyboard().detach(this);
    return true;
}

bool TextField::isAttached() const {
    return SceneManager::shared().keyboard().attachedField() == this;
}

void TextField::insertText(const std::string& text) {
    if (text.empty()) return;
    if (delegate_ && !delegate_->textFieldShouldInsert(this, text)) return;
    // A new line ends the entry: it gives up the keyboard and is never part of
    // the text; what came before it on the same insertion is kept.
    auto newline = text.find('\n');
    if (newline != 0) {
        text_ += text.substr(0, newline);
        refresh();
    }
    if (newline != std::string::npos) detachFromKeyboard();
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // Back over a whole UTF-8 character, not one byte of it.
    size_t start = text_.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80)
        --start;
    std::string gone = text_.substr(start);
    if (delegate_ && !delegate_->textFieldShouldDelete(this, gone)) return;
    text_.erase(start);
    refresh();
}

void TextField::keyboardAttached() {
    updateCaret();
    if (delegate_) delegate_->textFieldDidAttach(this);
}

void TextField::keyboardDetached() {
    updateCaret();
    if (delegate_) delegate_->textFieldDidDetach(this);
}

} // namespace engine
