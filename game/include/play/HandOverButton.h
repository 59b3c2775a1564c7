// The button between two people's turns: "NAME, your turn". While it shows, the
// rack of the person who just played is hidden and the next one's is not yet
// shown, so neither sees the other's tiles. Built once when a game seats more
// than one person; shown and hidden at every hand-over.
#pragma once

#include "engine/Label.h"
#include "engine/Menu.h"

#include <functional>
#include <string>

class HandOverButton : public engine::Node {
  public:
    // `rackBandHeight` is a third of the window height the board leaves free:
    // the button sits where the rack will be.
    HandOverButton(float rackBandHeight, std::function<void()> onPressed);
    static engine::RefPtr<HandOverButton> create(float rackBandHeight, std::function<void()> onPressed) {
        return engine::make<HandOverButton>(rackBandHeight, std::move(onPressed));
    }

    // Shows the button with the name of the person whose turn comes.
    void showFor(const std::string& playerName);
    void hide() { setVisible(false); }
    // Off while the score details lie over it: the touch that closes them must not hand over too.
    void setPressable(bool pressable) { menu_->setEnabled(pressable); }

    engine::MenuItem* item() const { return item_.get(); }
    engine::Label* label() const { return label_; }

  private:
    engine::RefPtr<engine::MenuItem> item_;
    engine::RefPtr<engine::Menu> menu_;
    engine::Label* label_;
};
