// The popup that asks which letter a blank stands for, once it lies on the
// board. Built once per game screen and shown each time a blank lands; the
// person types one letter (held upper case, replacing any earlier one) and
// confirms with the validate button, which only works while a letter is held.
//
// The popup moves itself above an on-screen keyboard that would cover it, and a
// touch on its tile picture brings the keyboard back after it was closed.
#pragma once

#include "engine/Keyboard.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"

#include <functional>

class JokerPopup : public engine::Sprite, public engine::TextFieldDelegate, public engine::KeyboardListener {
  public:
    // `onValidate` runs when the validate button is pressed.
    explicit JokerPopup(std::function<void()> onValidate);
    ~JokerPopup() override;
    static engine::RefPtr<JokerPopup> create(std::function<void()> onValidate) {
        return engine::make<JokerPopup>(std::move(onValidate));
    }

    // Shows the popup and gives the keyboard to its field.
    void open();
    // Hides it and closes the keyboard; the letter is kept until reset().
    void close();
    // Empties the field and disables the validate button.
    void reset();
    // The letter held, upper case, or 0.
    char letter() const;
    // A touch on the tile picture reopens the keyboard; true when it did.
    bool reopenKeyboardIfTouched(const engine::Touch& touch);

    engine::TextField* field() const { return field_.get(); }
    engine::MenuItem* validateItem() const { return validate_.get(); }
    engine::Sprite* tilePicture() const { return tile_.get(); }

    bool textFieldShouldInsert(engine::TextField* field, const std::string& text) override;
    bool textFieldShouldDelete(engine::TextField* field, const std::string& deleted) override;
    void keyboardWillShow(const engine::Rect& endFrame) override;

  private:
    engine::RefPtr<engine::Sprite> tile_;
    engine::RefPtr<engine::TextField> field_;
    engine::RefPtr<engine::MenuItem> validate_;
    engine::RefPtr<engine::Menu> menu_;
};
