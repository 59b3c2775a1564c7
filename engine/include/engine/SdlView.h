// The sdl back end: an SDL2 window drawn with SDL_Renderer (vsync on), real
// time, the mouse as the finger, Escape (or the keyboard's back key) as the Back
// key and the physical keyboard as the on-screen keyboard.
#pragma once

#include "engine/FrameStats.h"
#include "engine/GraphicsDevice.h"
#include "engine/View.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlView : public View, public GraphicsDevice {
  public:
    struct Options {
        std::string title = "Lexora";
        bool vsync = true;
        // Stop the run loop after this many frames (0: run until asked to end).
        unsigned long frameLimit = 0;
        // An SDL render driver name ("software", "opengl"); empty: SDL's choice.
        std::string renderDriver;
        // A picture file (PNG) shown as the window's icon; empty: none.
        std::string iconPath;
        // How many times faster than real time the game's clock runs (delays,
        // animations); tests and measurements play whole games quickly with it.
        double clockRate = 1;
        // Where to write the frame figures when the run loop ends (see
        // FrameStats.h); empty: none kept.
        std::string frameStatsPath;
    };

    // Starts SDL's video and installs itself as the process's view; the window
    // opens when the frame size is set. `ok()` tells whether video started.
    explicit SdlView(Options options);
    ~SdlView() override;
    bool ok() const { return videoStarted_; }
    const std::string& error() const { return error_; }

    // Opens the window of that size (or resizes it).
    void setFrameSize(Size size) override;
    // The drawing surface became `width` x `height` pixels (a browser's
    // viewport turned or resized): the screens keep the size they were laid
    // out for, drawn scaled to fit and centred in the surface, with touches
    // mapped the same way.
    void resizeSurface(int width, int height);
    int runLoop(AppDelegate& app) override;
    void reloadGraphics() override;

    // One pass of the loop: the pending events, then a frame drawn and shown.
    // Returns false once the run loop should end.
    bool pumpEvents(AppDelegate* app);
    void renderFrame();
    // The last drawn frame's pixels as 0xAARRGGBB, row by row from the top.
    std::vector<uint32_t> readPixels() const;
    // Keep a copy of every frame as it is drawn (tests; costs a read-back).
    void setCaptureFrames(bool on) { capture_ = on; }
    const std::vector<uint32_t>& capturedFrame() const { return lastPixels_; }

    // The largest size of the given proportions that fits the usable area of
    // the main display (never larger than `wanted`).
    static Size fitToDisplay(Size wanted);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // GraphicsDevice.
    bool drawsPixels() const override { return renderer_ != nullptr; }
    void* createTexture(SDL_Surface* surface) override;
    void destroyTexture(void* texture) override;
    void drawTexture(void* texture, const Rect& source, const Rect& target, bool flipX, bool flipY,
                     Color3B color, uint8_t alpha) override;
    void fillRect(const Rect& target, Color4B color) override;

  private:
    void handle(const SDL_Event& event, AppDelegate* app);
    void closeWindow();
    void setIcon();
    // Draws once with every shader the renderer has (solid colour and each
    // texture format), off screen, so that none is built in the middle of play.
    void prepareShaders();

  public:
    // The frame figures so far (the browser build reads them from its page).
    const FrameStats& frameStats() const { return stats_; }

  private:
    double seconds() const;     // the game's clock
    double realSeconds() const; // the wall clock, for the frame figures

    Options options_;
    bool videoStarted_ = false;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t startCounter_ = 0;
    double lastFrame_ = -1;
    double firstFrameMs_ = -1;
    bool firstFrameShown_ = false;
    bool mouseDown_ = false;
    FrameStats stats_;
    std::vector<uint32_t> lastPixels_;
    bool capture_ = false;
};

} // namespace engine
