// The popup that asks which letter a blank stands for, once it lies on the
// board. Built once per game screen and shown each time a blank lands; the
// person taps one of the 26 letter keys or types a letter (held upper case,
// replacing any earlier one; the key of the letter held is marked) and confirms
// with the validate button, which only works while a letter is held.
//
// The popup moves itself above an on-screen keyboard that would cover it, and a
// touch on its tile picture brings the keyboard back after it was closed.
#pragma once

#include "engine/Keyboard.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"

#include <functional>
#include <vector>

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

    // Holds `letter` (A to Z) as a tap on its key does.
    void choose(char letter);
    // The key of a letter, A to Z.
    engine::MenuItem* keyFor(char letter) const { return keys_[static_cast<size_t>(letter - 'A')].get(); }
    // The key shown marked as the letter held, or 0.
    char markedKey() const;

    engine::TextField* field() const { return field_.get(); }
    engine::MenuItem* validateItem() const { return validate_.get(); }
    engine::Sprite* tilePicture() const { return tile_.get(); }

    bool textFieldShouldInsert(engine::TextField* field, const std::string& text) override;
    bool textFieldShouldDelete(engine::TextField* field, const std::string& deleted) override;
    void keyboardWillShow(const engine::Rect& endFrame) override;

  private:
    void markChosenKey();

    std::vector<engine::RefPtr<engine::MenuItem>> keys_;
    std::vector<engine::RefPtr<engine::Sprite>> keyFaces_;
    engine::RefPtr<engine::Menu> keysMenu_;
    engine::RefPtr<engine::Sprite> tile_;
    engine::RefPtr<engine::TextField> field_;
    engine::RefPtr<engine::MenuItem> validate_;
    engine::RefPtr<engine::Menu> menu_;
};
