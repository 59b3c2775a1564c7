// A single-line text input: shows its text, or the placeholder in its own
// colour while the text is empty. A field that shows a caret draws a blinking
// bar after its text while it holds the keyboard (where the next letter goes). Attached to the keyboard it
// receives what is typed; its delegate may refuse any insertion or deletion. A new line is never added to the
// text: once the delegate lets it through, the field gives up the keyboard.
#pragma once

#include "engine/Label.h"

#include <string>

namespace engine {

class TextField;

class TextFieldDelegate {
  public:
    virtual ~TextFieldDelegate() = default;
    // Return false to refuse; `text` is what would be inserted.
    virtual bool textFieldShouldInsert(TextField*, const std::string&) { return true; }
    // `deleted` is the character that would go (a whole UTF-8 sequence).
    virtual bool textFieldShouldDelete(TextField*, const std::string&) { return true; }
    virtual void textFieldDidAttach(TextField*) {}
    virtual void textFieldDidDetach(TextField*) {}
};

class TextField : public Label {
  public:
    TextField(std::string placeholder, std::string font, float size);
    ~TextField() override;
    static RefPtr<TextField> create(const std::string& placeholder, const std::string& font, float size) {
        return make<TextField>(placeholder, font, size);
    }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& p);
    Color3B textColor() const { return textColor_; }
    void setTextColor(Color3B c);
    Color3B placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(Color3B c);

    // Off by default (a one-letter field needs none).
    void setShowsCaret(bool shows);
    // The caret node while the field holds the keyboard and shows one, else none.
    Node* caret() const { return caret_.get(); }

    void setDelegate(TextFieldDelegate* d) { delegate_ = d; }
    TextFieldDelegate* delegate() const { return delegate_; }

    bool attachWithKeyboard();
    bool detachFromKeyboard();
    bool isAttached() const;

    // Called by the keyboard.
    void insertText(const std::string& text);
    void deleteBackward();
    void keyboardAttached();
    void keyboardDetached();

  private:
    void refresh();
    void updateCaret();
    void blink();

    std::string text_, placeholder_;
    Color3B textColor_, placeholderColor_{127, 127, 127};
    TextFieldDelegate* delegate_ = nullptr;
    bool showsCaret_ = false;
    RefPtr<Node> caret_;
};

} // namespace engine
