#include "engine/FrameStats.h"

#include <cstdio>

namespace engine {

void FrameStats::frame(double beganMs, double endedMs, const void* scene, bool background) {
    frameMs_.push_back(endedMs - beganMs);
    if (background) backgroundFrames_.push_back(frameMs_.size());
    if (scene != scene_) {
        scene_ = scene;
        sceneFirstFrames_.push_back(frameMs_.size());
        framesOfScene_ = 0;
        // Only a scene that a touch brought in is timed: a menu's call-back asks
        // for the new scene and it takes over in the frame right after the touch.
        touchForScene_ = lastTouchMs_;
    }
    lastTouchMs_ = -1;
    ++framesOfScene_;
    if (touchForScene_ < 0) return;
    if (framesOfScene_ == 1) sceneChanges_.push_back({endedMs - touchForScene_, -1});
    if (framesOfScene_ == 2) {
        sceneChanges_.back().secondMs = endedMs - touchForScene_;
        touchForScene_ = -1;
    }
}

bool FrameStats::write(const std::string& path) const {
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out) return false;
    if (startToFirstFrameMs_ >= 0) std::fprintf(out, "start_to_first_frame_ms %.1f\n", startToFirstFrameMs_);
    for (double ms : frameMs_)
        std::fprintf(out, "frame_ms %.3f\n", ms);
    for (const SceneChange& c : sceneChanges_)
        std::fprintf(out, "touch_to_scene_ms %.1f %.1f\n", c.firstMs, c.secondMs);
    for (size_t n : sceneFirstFrames_)
        std::fprintf(out, "scene_from_frame %zu\n", n);
    for (size_t n : backgroundFrames_)
        std::fprintf(out, "background_frame %zu\n", n);
    return std::fclose(out) == 0;
}

} // namespace engine
