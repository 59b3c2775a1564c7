// The strip that tells a person their game cannot be saved (the disk is full, or
// the store cannot be written): a dark band across the window under the header
// with the text wrapped in it. It stays SECONDS on the screen's clock, then
// removes itself; it takes no touch, so the game goes on beneath it.
#pragma once

#include "engine/ColorLayer.h"
#include "engine/Label.h"

#include <string>

class SaveFailureNotice : public engine::ColorLayer {
  public:
    static constexpr float SECONDS = 8.0f;

    // `top`: the window height at which the band's upper edge lies.
    SaveFailureNotice(const std::string& text, float top);
    static engine::RefPtr<SaveFailureNotice> create(const std::string& text, float top) {
        return engine::make<SaveFailureNotice>(text, top);
    }

    engine::Label* text() const { return text_.get(); }

  private:
    engine::RefPtr<engine::Label> text_;
};
