// "Do you really want to pass?": a question popup with a no and a yes button,
// built each time the pass button is pressed. The answer goes to the call-back
// as the pressed button (tag 0 no, tag 1 yes).
#pragma once

#include "common/MessagePopup.h"

#include <functional>

class PassConfirmPopup : public MessagePopup {
  public:
    static constexpr int NO_TAG = 0;
    static constexpr int YES_TAG = 1;

    explicit PassConfirmPopup(std::function<void(engine::MenuItem*)> onAnswer);
    static engine::RefPtr<PassConfirmPopup> create(std::function<void(engine::MenuItem*)> onAnswer) {
        return engine::make<PassConfirmPopup>(std::move(onAnswer));
    }

    engine::MenuItem* noItem() const { return button(NO_TAG); }
    engine::MenuItem* yesItem() const { return button(YES_TAG); }
};
