// The on-screen keyboard as the screens see it: one text field at a time holds
// it ("attached"); typed text and deletions go to that field; listeners hear the
// "about to show" notice with the keyboard's final frame. On the desktop the
// physical keyboard types through SDL's text input and the frame has height 0.
#pragma once

#include "engine/Geometry.h"

#include <string>
#include <vector>

namespace engine {

class TextField;

class KeyboardListener {
  public:
    virtual ~KeyboardListener() = default;
    virtual void keyboardWillShow(const Rect& endFrame) = 0;
    virtual void keyboardWillHide(const Rect&) {}
};

class Keyboard {
  public:
    // Called by text fields.
    void attach(TextField* field);
    void detach(TextField* field);
    TextField* attachedField() const { return field_; }
    bool isShown() const { return field_ != nullptr; }

    void addListener(KeyboardListener* listener);
    void removeListener(KeyboardListener* listener);

    // Entry points of the back ends (and of tests): what the person typed.
    void insertText(const std::string& text);
    void deleteBackward();
    // The person closed the keyboard without typing a new line.
    void dismiss();

    // The back end's keyboard frame in window points and its show/hide hooks.
    void setFrame(const Rect& frame) { frame_ = frame; }
    using Hook = void (*)(bool show);
    void setShowHook(Hook hook) { hook_ = hook; }

  private:
    TextField* field_ = nullptr;
    std::vector<KeyboardListener*> listeners_;
    Rect frame_;
    Hook hook_ = nullptr;
};

} // namespace engine
