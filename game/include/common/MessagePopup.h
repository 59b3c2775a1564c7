// The generic popup: a title, a text and a row of buttons, each with its own
// call-back. The texts come already localised. It looks like a notice (the
// title at the top, the text in the middle, one wide button: a refused move's
// warning) or a question (the text above a row of small answers: "do you really
// want to pass?"); both looks are ScreenLayout's. The popup only shows itself and
// reports presses: the screen's PopupHost opens and closes it, so a call-back that
// ends the popup closes the host (PopupHost::closingThen builds one).
#pragma once

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

#include <functional>
#include <string>
#include <vector>

class MessagePopup : public engine::Sprite {
  public:
    enum class Look { Notice, Question };
    struct Button {
        std::string text;
        std::function<void()> action;
    };
    struct Content {
        std::string title; // empty: none
        std::string text;
        // Left to right; each item's tag is its index.
        std::vector<Button> buttons;
        Look look = Look::Notice;
    };

    explicit MessagePopup(Content content);
    static engine::RefPtr<MessagePopup> create(Content content) {
        return engine::make<MessagePopup>(std::move(content));
    }
    // A notice with one OK button.
    static engine::RefPtr<MessagePopup> create(const std::string& title, const std::string& message,
                                               std::function<void()> onOk);

    const std::string& title() const;
    const std::string& message() const;
    size_t buttonCount() const { return buttons_.size(); }
    engine::MenuItem* button(size_t index) const { return buttons_.at(index).get(); }
    engine::MenuItem* okItem() const { return button(0); }

  private:
    engine::RefPtr<engine::Label> title_, message_;
    std::vector<engine::RefPtr<engine::MenuItem>> buttons_;
};
