// A popup with a title, a message and an OK button: the warnings of a refused
// move and any other notice of the game screen. The texts come already
// localised. Built each time it opens; the screen removes it when OK is pressed.
#pragma once

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

#include <functional>
#include <string>

class MessagePopup : public engine::Sprite {
  public:
    MessagePopup(const std::string& title, const std::string& message, std::function<void()> onOk);
    static engine::RefPtr<MessagePopup> create(const std::string& title, const std::string& message,
                                               std::function<void()> onOk) {
        return engine::make<MessagePopup>(title, message, std::move(onOk));
    }

    const std::string& title() const;
    const std::string& message() const;
    engine::MenuItem* okItem() const { return ok_.get(); }

  private:
    engine::RefPtr<engine::Label> title_, message_;
    engine::RefPtr<engine::MenuItem> ok_;
};
