// The scene manager: the running scene and its replacement, the window size in
// points and the content scale factor, pause and resume, the frame-rate display,
// the clock, and the dispatchers of touches, the Back key and the keyboard.
// One per process, reached through SceneManager::shared().
//
// The clock is the back end's: real time in `sdl`, time advanced by hand in
// `headless`. A frame (`drawFrame`) first puts a pending scene in place, then,
// unless paused, runs the scheduled calls and steps the actions by the time
// since the previous frame, then draws. The frame that first shows a scene runs
// no calls and no actions.
#pragma once

#include "engine/ActionManager.h"
#include "engine/BackKeyDispatcher.h"
#include "engine/Keyboard.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

#include <cmath>
#include <functional>
#include <vector>

namespace engine {

class GraphicsDevice;
class Scene;
class View;

class SceneManager {
  public:
    static SceneManager& shared();

    // The view the game draws on; none until the launch handler attaches it.
    View* view() const { return view_; }
    void attachView(View* view);
    Size windowSize() const;

    float contentScaleFactor() const { return contentScale_; }
    // A factor from a zero-width surface (infinite or not a number) would make
    // every size 0 and every text size unbounded; it counts as 1.
    void setContentScaleFactor(float f) { contentScale_ = std::isfinite(f) && f > 0 ? f : 1; }

    // The first scene starts at once; a replacement takes over at the start of
    // the next frame, so a menu call-back may replace the screen it belongs to.
    void runWithScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene);
    Scene* runningScene() const { return running_.get(); }

    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayingStats() const { return displayStats_; }

    // A process-wide slot for one node (the live game screen). It does not own
    // the node and empties itself when the node is destroyed.
    void setSharedNode(Node* node) { sharedNode_ = node; }
    Node* sharedNode() const { return sharedNode_; }
    void forgetNode(const Node* node);

    // Keeps a node alive to the end of the frame: a child taken out of its
    // parent survives long enough to be added to another (a tile dropped from
    // the rack onto the board) even when the caller holds only a raw pointer.
    void releaseAtEndOfFrame(RefPtr<Node> node);

    // Seconds on the back end's clock.
    double now() const { return clock_ ? clock_() : 0; }
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // One frame: scene swap, calls and actions by `dt` seconds, drawing.
    void drawFrame(float dt);
    // The mean frame rate of the last half second.
    float framesPerSecond() const { return fps_; }

    // A new device makes the textures that have no back-end texture yet
    // (atlases kept in the caches from an earlier window).
    void setGraphicsDevice(GraphicsDevice* device);
    GraphicsDevice* graphicsDevice() const { return device_; }

    ActionManager& actionManager() { return actions_; }
    Scheduler& scheduler() { return scheduler_; }
    TouchDispatcher& touchDispatcher() { return touches_; }
    BackKeyDispatcher& backKeyDispatcher() { return backKey_; }
    Keyboard& keyboard() { return keyboard_; }

    // The host re-created its drawing surface: textures are made again, labels
    // render again, and "event_come_to_foreground" is posted.
    void reloadGraphics();
    // The device is going away (or was replaced): every back-end texture handle
    // is dropped without being destroyed, and labels render again when next drawn.
    void graphicsDeviceLost();
    unsigned long graphicsGeneration() const { return generation_; }

    // Ends the running scene and forgets everything (tests, and the end of the run loop).
    void reset();

  private:
    SceneManager() = default;
    bool swapPendingScene();

    View* view_ = nullptr;
    float contentScale_ = 1;
    RefPtr<Scene> running_, pending_;
    bool paused_ = false;
    bool freshScene_ = false;
    bool displayStats_ = false;
    Node* sharedNode_ = nullptr;
    std::function<double()> clock_;
    std::vector<RefPtr<Node>> lateReleases_;
    float fps_ = 0;
    float rateFrames_ = 0, rateTime_ = 0;
    GraphicsDevice* device_ = nullptr;
    unsigned long generation_ = 1;
    ActionManager actions_;
    Scheduler scheduler_;
    TouchDispatcher touches_;
    BackKeyDispatcher backKey_;
    Keyboard keyboard_;
};

} // namespace engine
