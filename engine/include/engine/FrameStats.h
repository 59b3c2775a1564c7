// Figures of a run in the real window, for the measurements of the desktop
// program: the time from the process's start to its first frame, the work time
// of every frame (events, scene step, drawing, presenting), and, for each scene
// that a touch brought in, the time from that touch to the first two frames of
// the new scene (a screen builds its contents in a call on its second frame).
//
// The report is plain text, one figure a line:
//   start_to_first_frame_ms 212.4
//   frame_ms 3.1
//   touch_to_scene_ms 41.0 63.5
//   scene_from_frame 212          (the number, from 1, of a new scene's first frame)
//   background_frame 230          (the number, from 1, of a frame during which
//                                  background work ran: see BackgroundWork.h)
#pragma once

#include <string>
#include <vector>

namespace engine {

class FrameStats {
  public:
    void firstFrame(double msSinceProcessStart) { startToFirstFrameMs_ = msSinceProcessStart; }
    // `realMs` is real time in milliseconds (never the game's possibly faster clock).
    void touchEnded(double realMs) { lastTouchMs_ = realMs; }
    // One frame, from `beganMs` to `endedMs`; `scene` identifies the running
    // scene; `background`: some background work ran during the frame.
    void frame(double beganMs, double endedMs, const void* scene, bool background = false);
    bool write(const std::string& path) const;

    const std::vector<double>& frameMs() const { return frameMs_; }

  private:
    double startToFirstFrameMs_ = -1;
    double lastTouchMs_ = -1;
    std::vector<double> frameMs_;
    struct SceneChange {
        double firstMs, secondMs;
    };
    std::vector<SceneChange> sceneChanges_;
    std::vector<size_t> sceneFirstFrames_;
    std::vector<size_t> backgroundFrames_;
    const void* scene_ = nullptr;
    int framesOfScene_ = 0;
    double touchForScene_ = -1;
};

} // namespace engine
