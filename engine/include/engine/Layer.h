// A full-window node that can listen to touches, the Back key and the keyboard's
// notices: the base of every screen. Listening is switched on explicitly and only
// happens while the layer is in the running scene.
#pragma once

#include "engine/BackKeyDispatcher.h"
#include "engine/Keyboard.h"
#include "engine/Node.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class Layer : public Node, public TouchListener, public BackKeyListener, public KeyboardListener {
  public:
    Layer();
    ~Layer() override;
    static RefPtr<Layer> create() { return make<Layer>(); }

    // Single touches at `priority`; a swallowing layer hides the touches it
    // claims from the listeners served after it.
    void registerForTouches(int priority, bool swallows);
    void unregisterTouches();
    bool isTouchEnabled() const;

    void setBackKeyEnabled(bool enabled);
    bool isBackKeyEnabled() const;

    void setKeyboardNoticesEnabled(bool enabled);

    bool touchBegan(Touch*, Event*) override { return false; }
    void backKeyPressed() override {}
    void keyboardWillShow(const Rect&) override {}
};

} // namespace engine
