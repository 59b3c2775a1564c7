// Work that runs beside the frames on another thread, such as a computer
// player's search. A BackgroundWork object lives exactly as long as its work
// runs; the frame figures (FrameStats) then tell the frames during which some
// work was under way from the others, so that a slow frame can be put down to
// the work or to the frame's own.
#pragma once

#include <cstdint>

namespace engine {

class BackgroundWork {
  public:
    BackgroundWork();
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // The state of the work at one moment, taken when a frame begins.
    struct Mark {
        uint64_t started; // how many works had started
        bool running;     // whether one was under way
    };
    static Mark mark();
    // Whether some work was under way at any moment between `since` and now:
    // running then or now, or started in between.
    static bool ranSince(Mark since);
};

} // namespace engine
