/*
 * Routes typed text to the one attached text field and tells listeners when the keyboard shows or
 * hides. Attaching a field first detaches the previous one, so hide notices come before show
 * notices.
 */
#include "engine/Keyboard.h"

#include "engine/TextField.h"

#include <algorithm>

namespace engine {

void Keyboard::attach(TextField* field) {
    if (field_ == field) return;
    if (field_) detach(field_);
    field_ = field;
    if (hook_) hook_(true);
    // Listeners may leave during a notice, so a copy is walked and each is looked up again before
    // its call.
    auto listeners = listeners_;
    for (auto* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->keyboardWillShow(frame_);
    // A listener may have moved the keyboard to another field meanwhile.
    if (field_ == field) field->keyboardAttached();
}

void Keyboard::detach(TextField* field) {
    if (field_ != field || !field) return;
    // Cleared before any callback, so a nested detach of this field returns at once.
    field_ = nullptr;
    if (hook_) hook_(false);
    auto listeners = listeners_;
    for (auto* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->keyboardWillHide(frame_);
    field->keyboardDetached();
}

void Keyboard::addListener(KeyboardListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Keyboard::removeListener(KeyboardListener* listener) {
    std::erase(listeners_, listener);
}

void Keyboard::insertText(const std::string& text) {
    if (!field_ || text.empty()) return;
    RefPtr<TextField> keep(field_);
    field_->insertText(text);
}

void Keyboard::deleteBackward() {
    if (!field_) return;
    RefPtr<TextField> keep(field_);
    field_->deleteBackward();
}

void Keyboard::dismiss() {
    if (field_) {
        RefPtr<TextField> keep(field_);
        detach(field_);
    }
}

} // namespace engine
