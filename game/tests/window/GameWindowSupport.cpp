/*
 * Draws the engine in a real SDL window on a private X server and reads frames back for colour
 * checks. startServer prepares display and home, openWindow builds a view with its resource set,
 * advance draws frames and picture captures one. TearDown resets the engine before destroying the
 * view it was attached to.
 */
#include "GameWindowSupport.h"

#include "EngineReset.h"

#include "common/Resource.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

uint32_t Picture::at(engine::Point p) const {
    // Rows count from the top while y counts up: with a height of 960, y 0 reads row 959, and y
    // 960 would give row -1, which is clamped to 0.
    int x = std::clamp(int(p.x), 0, width - 1), y = std::clamp(height - 1 - int(p.y), 0, height - 1);
    return pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF;
}

void Picture::save(const std::string& path) const {
    // The surface borrows the pixels without copying them, and SDL_FreeSurface leaves them alone;
    // the cast is needed only because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), width, height,
                                                        32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

int channelDistance(uint32_t a, uint32_t b) {
    int d = 0;
    // For 0x102030 and 0x10283A the channels differ by 0, 8 and 10, so the result is 10.
    // Converting to int first keeps the subtraction from wrapping.
    for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

void GameWindowTest::startServer(const std::string& screen) {
    // The skip returns from this function only, with `home` still empty; TearDown tests for that.
    if (XvfbServer::findProgram().empty()) GTEST_SKIP() << "Xvfb is not installed; the picture test needs it";
    engine::resetForTests();
    std::string error;
    ASSERT_TRUE(server.start(error, screen)) << error;
    server.useForThisProcess();
    unsetenv("LEXORA_ASSETS");
    home = fs::temp_directory_path() / ("lexora-game-window-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    setenv("LEXORA_HOME", home.c_str(), 1);
}

void GameWindowTest::TearDown() {
    engine::resetForTests();
    view.reset();
    unsetenv("DISPLAY");
    std::error_code ec;
    if (!home.empty()) fs::remove_all(home, ec);
}

void GameWindowTest::openWindow(engine::Size size) {
    // A window of its own: the engine as new, so the frames of another size's resource set go.
    engine::resetForTests();
    engine::setLogSink([](const char* tag, const char* line) {
        if (std::getenv("LEXORA_TEST_LOG")) std::fprintf(stderr, "%s: %s\n", tag, line);
    });
    engine::SdlView::Options options;
    options.vsync = false;
    options.renderDriver = "software";
    view = std::make_unique<engine::SdlView>(options);
    ASSERT_TRUE(view->ok()) << view->error();
    view->setFrameSize(size);
    ASSERT_NE(view->renderer(), nullptr) << view->error();
    engine::SceneManager& m = engine::SceneManager::shared();
    m.attachView(view.get());
    tagResource resource = chooseResource();
    engine::setResourceDirectory(resource.directory);
    m.setContentScaleFactor(resource.size.width / size.width);
}

void GameWindowTest::advance(float seconds) {
    // Draws at least one frame, so advance(0) draws one without moving time; 0.9 s takes four
    // frames, three of 0.25 and one of about 0.15.
    do {
        float step = std::min(seconds, 0.25f);
        engine::SceneManager::shared().drawFrame(step);
        seconds -= step;
    } while (seconds > 0);
}

Picture GameWindowTest::picture() {
    view->setCaptureFrames(true);
    view->renderFrame();
    view->setCaptureFrames(false);
    engine::Size size = engine::SceneManager::shared().windowSize();
    return Picture{view->capturedFrame(), int(size.width), int(size.height)};
}

void GameWindowTest::keep(const Picture& p, const std::string& name) {
    if (const char* dir = std::getenv("LEXORA_SCREENSHOTS")) p.save(std::string(dir) + "/" + name + ".png");
}
