// The headless back end: no window and no drawing, a clock that advances only
// when told to. Fonts and atlases are still read, so every size and position a
// screen computes here is the one the window would show. Tests and the terminal
// tool drive screens through it: touches, the Back key, typing, frames.
#pragma once

#include "engine/View.h"

#include <string>

namespace engine {

class HeadlessView : public View {
  public:
    // Installs itself as the process's view (frame in pixels = window points).
    explicit HeadlessView(Size frame);
    // Ends the running scene and uninstalls itself.
    ~HeadlessView() override;

    // Calls the launch handler and returns: the caller drives the frames.
    int runLoop(AppDelegate& app) override;

    double time() const { return time_; }
    // Moves the clock on by `seconds` and runs one frame of that length.
    void advance(float seconds);

    // One finger, in window points (y up).
    void touchDown(Point p, int id = 0);
    void touchMove(Point p, int id = 0);
    void touchUp(Point p, int id = 0);
    void tap(Point p, int id = 0);
    // The scroll wheel over p: dy points, positive to move the content down.
    void wheel(Point p, float dy);
    void pressBack();
    // What the person types into the field that holds the keyboard.
    void type(const std::string& text);
    void deleteBackward();

  private:
    double time_ = 0;
};

} // namespace engine
