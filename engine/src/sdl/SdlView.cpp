#include "engine/SdlView.h"

#include "engine/AppDelegate.h"
#include "engine/Application.h"
#include "engine/BackgroundWork.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// The X, GL and D-Bus libraries keep a few one-time allocations to the end of
// the process; the leak checker of the debug build is told not to count them.
struct ThirdPartyAllocations {
#if defined(__SANITIZE_ADDRESS__)
    ThirdPartyAllocations() {
        __lsan_disable();
    }
    ~ThirdPartyAllocations() {
        __lsan_enable();
    }
#else
    ~ThirdPartyAllocations() {} // not trivial, so a scope guard raises no "unused" warning
#endif
};

void showKeyboard(bool show) {
    if (show)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Milliseconds since the process started, from the kernel's start time of the
// process, so the figure includes loading the program and its libraries. In a
// browser the page's own clock counts from the start of its loading. -1 when
// unknown.
double millisecondsSinceProcessStart() {
#ifdef __EMSCRIPTEN__
    return emscripten_get_now();
#endif
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = content.rfind(')');
    if (close == std::string::npos) return -1;
    // Field 22 (starttime, clock ticks since boot) counts from the field after the name.
    size_t pos = close + 2;
    for (int field = 3; field < 22 && pos != std::string::npos; ++field)
        pos = content.find(' ', pos) + 1;
    double startTicks = std::strtod(content.c_str() + pos, nullptr);
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return (uptime - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000;
}

} // namespace

SdlView::SdlView(Options options) : options_(std::move(options)) {
    if (!(options_.clockRate > 0) || !std::isfinite(options_.clockRate)) options_.clockRate = 1;
    ThirdPartyAllocations quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        log("SdlView", "cannot start the video: %s", error_.c_str());
        return;
    }
    // With no display SDL falls back to its invisible "offscreen" driver; a game
    // nobody can see would run on forever, so that counts as no video unless it
    // was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"));
    if (invisible && !(wanted && !std::strcmp(wanted, driver))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error_ = "no display (DISPLAY is not set, or its server cannot be reached)";
        log("SdlView", "cannot start the video: %s", error_.c_str());
        return;
    }
    videoStarted_ = true;
    startCounter_ = SDL_GetPerformanceCounter();
    // The art is drawn at another size than it was made for; smooth it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_StopTextInput();
    View::setShared(this);
    SceneManager& m = SceneManager::shared();
    m.setClock([this] { return seconds(); });
    m.keyboard().setShowHook(showKeyboard);
}

SdlView::~SdlView() {
    SceneManager& m = SceneManager::shared();
    // Nodes hold textures of this renderer: end them while it still exists.
    m.reset();
    TextureCache::shared().clear();
    closeWindow();
    m.setClock(nullptr);
    m.keyboard().setShowHook(nullptr);
    if (View::shared() == this) View::setShared(nullptr);
    ThirdPartyAllocations quiet;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double SdlView::realSeconds() const {
    return double(SDL_GetPerformanceCounter() - startCounter_) / double(SDL_GetPerformanceFrequency());
}

double SdlView::seconds() const {
    return realSeconds() * options_.clockRate;
}

void SdlView::closeWindow() {
    ThirdPartyAllocations quiet;
    SceneManager& m = SceneManager::shared();
    if (m.graphicsDevice() == this) {
        m.graphicsDeviceLost();
        m.setGraphicsDevice(nullptr);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlView::setFrameSize(Size size) {
    View::setFrameSize(size);
    if (!videoStarted_) return;
    int w = std::max(1, int(std::lround(size.width))), h = std::max(1, int(std::lround(size.height)));
    SceneManager::shared().keyboard().setFrame(Rect(0, 0, size.width, 0));
    if (window_) {
        SDL_SetWindowSize(window_, w, h);
        return;
    }
    ThirdPartyAllocations quiet;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_SHOWN);
    if (!window_) {
        error_ = SDL_GetError();
        log("SdlView", "cannot open the window: %s", error_.c_str());
        return;
    }
    setIcon();
    int driver = -1;
    if (!options_.renderDriver.empty()) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && options_.renderDriver == info.name) driver = i;
        }
    }
    Uint32 flags = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, driver, flags);
    if (!renderer_) {
        error_ = SDL_GetError();
        log("SdlView", "cannot create the renderer: %s", error_.c_str());
        return;
    }
    prepareShaders();
    SceneManager::shared().setGraphicsDevice(this);
}

void SdlView::prepareShaders() {
#ifdef __EMSCRIPTEN__
    // A browser links a shader program the first time it is drawn with, and the
    // renderer waits for the link: tens of milliseconds in one frame, the first
    // time a dimmed popup or a new texture format shows (a game's end). Drawn
    // here, before the first frame, and cleared away.
    const Uint32 formats[] = {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888,
                              SDL_PIXELFORMAT_BGR888};
    const SDL_Rect pixel{0, 0, 1, 1};
    for (Uint32 format : formats) {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!texture) continue;
        const Uint32 white = 0xffffffff;
        SDL_UpdateTexture(texture, nullptr, &white, 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, texture, nullptr, &pixel);
        SDL_RenderFlush(renderer_);
        SDL_DestroyTexture(texture);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &pixel);
    SDL_RenderFlush(renderer_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
#endif
}

void SdlView::resizeSurface(int width, int height) {
    if (!window_ || !renderer_ || width <= 0 || height <= 0) return;
    ThirdPartyAllocations quiet;
    SDL_SetWindowSize(window_, width, height);
    const Size laidOut = frameSize();
    const int w = int(std::lround(laidOut.width)), h = int(std::lround(laidOut.height));
    // The renderer scales the drawing and the pointer's events between the two.
    if (w == width && h == height)
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
    else
        SDL_RenderSetLogicalSize(renderer_, w, h);
}

void SdlView::setIcon() {
    if (options_.iconPath.empty()) return;
    SDL_Surface* icon = IMG_Load(options_.iconPath.c_str());
    if (!icon) {
        // The game runs the same without it; the desktop shows a default icon.
        log("SdlView", "cannot read the window icon %s: %s", options_.iconPath.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlView::reloadGraphics() {
    // The window's renderer is rebuilt; the scene manager then makes every
    // texture again with it.
    if (!window_) return;
    ThirdPartyAllocations quiet;
    SceneManager& m = SceneManager::shared();
    m.setGraphicsDevice(nullptr);
    SDL_DestroyRenderer(renderer_);
    renderer_ = SDL_CreateRenderer(window_, -1, options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer_) return;
    prepareShaders();
    m.setGraphicsDevice(this);
}

int SdlView::runLoop(AppDelegate& app) {
    if (!renderer_) {
        log("SdlView", "no window to run in");
        return 1;
    }
    if (!app.applicationDidFinishLaunching()) return 1;
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one frame per display refresh, and this call
    // never returns (the stack stays, the page keeps running the frames).
    static SdlView* self = this;
    static AppDelegate* delegate = &app;
    emscripten_set_main_loop(
        [] {
            double began = self->realSeconds() * 1000;
            const BackgroundWork::Mark work = BackgroundWork::mark();
            if (!self->pumpEvents(delegate)) return;
            self->renderFrame();
            self->stats_.frame(began, self->realSeconds() * 1000, SceneManager::shared().runningScene(),
                               BackgroundWork::ranSince(work));
        },
        0, true);
#endif
    unsigned long frames = 0;
    while (true) {
        double began = realSeconds() * 1000;
        const BackgroundWork::Mark work = BackgroundWork::mark();
        if (!pumpEvents(&app)) break;
        renderFrame();
        stats_.frame(began, realSeconds() * 1000, SceneManager::shared().runningScene(),
                     BackgroundWork::ranSince(work));
        if (options_.frameLimit && ++frames >= options_.frameLimit) break;
    }
    if (!options_.frameStatsPath.empty() && !stats_.write(options_.frameStatsPath))
        log("SdlView", "cannot write the frame figures to %s", options_.frameStatsPath.c_str());
    return 0;
}

bool SdlView::pumpEvents(AppDelegate* app) {
    SDL_Event event;
    auto poll = [&event] {
        ThirdPartyAllocations quiet;
        return SDL_PollEvent(&event) != 0;
    };
    while (poll())
        handle(event, app);
    return !exitRequested();
}

void SdlView::handle(const SDL_Event& event, AppDelegate* app) {
    SceneManager& m = SceneManager::shared();
    float height = frameSize().height;
    switch (event.type) {
    case SDL_QUIT:
        requestExit();
        break;
    case SDL_WINDOWEVENT:
        if (!app) break;
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) app->applicationDidEnterBackground();
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) app->applicationWillEnterForeground();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        m.touchDispatcher().began(0, Point(float(event.button.x), height - float(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_)
            m.touchDispatcher().moved(0, Point(float(event.motion.x), height - float(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        stats_.touchEnded(realSeconds() * 1000);
        m.touchDispatcher().ended(0, Point(float(event.button.x), height - float(event.button.y)));
        break;
    case SDL_MOUSEWHEEL: {
        // One notch of the wheel moves the content as a finger dragged 40
        // points would; SDL counts a notch away from the user as positive y.
        constexpr float pointsPerNotch = 40;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        float notches = event.wheel.preciseY != 0 ? event.wheel.preciseY : float(event.wheel.y);
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        m.touchDispatcher().wheel(Point(float(x), height - float(y)), notches * pointsPerNotch);
        break;
    }
    case SDL_TEXTINPUT:
        m.keyboard().insertText(event.text.text);
        break;
    case SDL_KEYDOWN: {
        SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
            m.backKeyDispatcher().press();
        } else if (m.keyboard().isShown()) {
            if (key == SDLK_BACKSPACE)
                m.keyboard().deleteBackward();
            else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
                m.keyboard().insertText("\n");
        }
        break;
    }
    default:
        break;
    }
}

void SdlView::renderFrame() {
    if (!renderer_) return;
    double now = seconds();
    float dt = lastFrame_ < 0 ? 0 : float(now - lastFrame_);
    lastFrame_ = now;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SceneManager::shared().drawFrame(dt);
    if (capture_) lastPixels_ = readPixels();
    {
        ThirdPartyAllocations quiet;
        SDL_RenderPresent(renderer_);
    }
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        firstFrameMs_ = millisecondsSinceProcessStart();
        stats_.firstFrame(firstFrameMs_);
        if (firstFrameMs_ >= 0)
            log("SdlView", "first frame shown %.0f ms after the program started", firstFrameMs_);
        else
            log("SdlView", "first frame shown (the program's start time is unknown here)");
    }
}

std::vector<uint32_t> SdlView::readPixels() const {
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return {};
    return pixels;
}

Size SdlView::fitToDisplay(Size wanted) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return wanted;
    // Leave room for the window's title bar.
    float k = std::min({1.0f, float(usable.w) / wanted.width, float(usable.h - 40) / wanted.height});
    if (k <= 0) return wanted;
    return Size(std::floor(wanted.width * k), std::floor(wanted.height * k));
}

void* SdlView::createTexture(SDL_Surface* surface) {
    if (!renderer_) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        log("SdlView", "cannot make a texture: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlView::destroyTexture(void* texture) {
    if (renderer_ && texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture));
}

void SdlView::drawTexture(void* texture, const Rect& source, const Rect& target, bool flipX, bool flipY,
                          Color3B color, uint8_t alpha) {
    auto* t = static_cast<SDL_Texture*>(texture);
    SDL_Rect src{int(source.origin.x), int(source.origin.y), int(source.size.width), int(source.size.height)};
    float height = frameSize().height;
    SDL_FRect dst{target.origin.x, height - target.maxY(), target.size.width, target.size.height};
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, alpha);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlView::fillRect(const Rect& target, Color4B color) {
    float height = frameSize().height;
    SDL_FRect dst{target.origin.x, height - target.maxY(), target.size.width, target.size.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &dst);
}

} // namespace engine
