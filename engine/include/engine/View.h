// The drawing surface the host gives the game: its frame size in pixels (which
// is also the window size in points, as no design resolution is set) and the run
// loop of the back end that owns it.
#pragma once

#include "engine/Geometry.h"

namespace engine {

class AppDelegate;

class View {
  public:
    virtual ~View() = default;
    Size frameSize() const { return frame_; }
    virtual void setFrameSize(Size size) { frame_ = size; }

    // Calls the delegate's launch handler, then runs frames until the run loop is
    // asked to end (sdl) or returns at once and lets the caller drive the frames
    // (headless).
    virtual int runLoop(AppDelegate& app) = 0;
    // The host re-created its surface: rebuild the back end's drawing state.
    virtual void reloadGraphics() {}

    // The process's view, installed by the back end.
    static View* shared();
    static void setShared(View* view);

  private:
    Size frame_;
};

} // namespace engine
