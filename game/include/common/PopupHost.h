// The one way a screen opens and closes its popups. A screen (the game screen,
// the set-up screen, the main menu, the help) owns one host; the host owns what every popup
// shares: the dimming layer under it, the screen's state while it is open (the
// touch handlers read that state and act only in the states they serve), the
// screen's menus switched off under it, and what the Back key does meanwhile.
//
// Opening a popup:
//     popups.open(MessagePopup::create(...), {GAME_STATE_MESSAGE});
// puts the dimming layer and the popup on the screen, sets the state and silences
// the menus. A button of the popup that ends it calls popups.close() (or is built
// with popups.closingThen(action)), which takes all of that back. A popup opened
// while another is up takes its place over the same dimming layer, moved to the
// new depth. The host removes only what it added: a popup already on the screen
// (one built once and shown many times, as the joker's letter) stays, and hides
// itself.
#pragma once

#include "engine/ColorLayer.h"
#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <optional>

class PopupHost {
  public:
    // What the host needs of its screen.
    struct Screen {
        engine::Node* node = nullptr;
        // The screen's state slot and its value when no popup is open.
        int* state = nullptr;
        int normalState = 0;
        // Switches the screen's menus on (true) and off; none: the screen has no menus to silence.
        std::function<void(bool)> setMenusEnabled;
        // The dimming layer's opacity (black), and the default depths of the layer and the popup.
        uint8_t dimmingOpacity = 191;
        int dimmingDepth = 5;
        int popupDepth = 6;
    };

    // How one popup opens.
    struct Opening {
        // The screen's state while the popup is open.
        int state = 0;
        // What the Back key does while it is open; none: Back does nothing.
        std::function<void()> onBack = {};
        // Depths on the screen; unset: the screen's defaults.
        std::optional<int> dimmingDepth = {};
        std::optional<int> popupDepth = {};
        // False leaves the menus as they are (the end popup keeps its menu button usable).
        bool silenceMenus = true;
    };

    explicit PopupHost(Screen screen);

    // Opens `popup` (none: the dimming layer alone, for a view drawn on it).
    void open(engine::RefPtr<engine::Node> popup, Opening how);
    // Closes whatever is open: the popup the host added and the dimming layer go
    // (they live to the end of the frame, since the pressed button may be the
    // caller), the menus come back on, and the state becomes `stateAfter`, by
    // default the screen's normal state. Harmless when nothing is open.
    void close(std::optional<int> stateAfter = {});
    // The Back key while a popup is open runs the popup's own Back (if any) and
    // answers true: the screen does nothing else with the key. False when no popup is open.
    bool backKeyPressed();

    // A call-back that closes the popup, then runs `action` (which may be none).
    std::function<void()> closingThen(std::function<void()> action = {});

    bool isOpen() const { return open_; }
    // The open popup, or none (also none while the dimming layer is up alone).
    engine::Node* popup() const { return popup_.get(); }
    template <class T> T* popupAs() const { return dynamic_cast<T*>(popup_.get()); }
    // The dimming layer while a popup is open, else none. Views may draw on it: they leave with it.
    engine::ColorLayer* dimming() const { return dimming_.get(); }

  private:
    void removePopup();

    Screen screen_;
    bool open_ = false;
    std::function<void()> onBack_;
    engine::RefPtr<engine::Node> popup_;
    bool popupAdded_ = false;
    engine::RefPtr<engine::ColorLayer> dimming_;
};
