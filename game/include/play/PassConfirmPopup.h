// "Do you really want to pass?": a popup with a question and a no and a yes
// button, built each time the pass button is pressed. The answer goes to the
// call-back as the pressed button (tag 0 no, tag 1 yes).
#pragma once

#include "engine/Menu.h"
#include "engine/Sprite.h"

#include <functional>

class PassConfirmPopup : public engine::Node {
  public:
    static constexpr int NO_TAG = 0;
    static constexpr int YES_TAG = 1;

    explicit PassConfirmPopup(std::function<void(engine::MenuItem*)> onAnswer);
    static engine::RefPtr<PassConfirmPopup> create(std::function<void(engine::MenuItem*)> onAnswer) {
        return engine::make<PassConfirmPopup>(std::move(onAnswer));
    }

    engine::Sprite* popup() const { return popup_.get(); }
    engine::MenuItem* noItem() const { return no_.get(); }
    engine::MenuItem* yesItem() const { return yes_.get(); }

  private:
    engine::RefPtr<engine::Sprite> popup_;
    engine::RefPtr<engine::MenuItem> no_, yes_;
};
