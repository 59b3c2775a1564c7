// The sdl back end in a real window, on a private virtual X server: a frame is
// drawn and its pixels are read back.
#include "EngineReset.h"
#include "SceneTestSupport.h"
#include "SdlMouse.h"
#include "XvfbServer.h"

#include "engine/ColorLayer.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SdlView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextField.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

using namespace engine;

namespace {

class InputRecorder : public Layer {
  public:
    bool touchBegan(Touch* t, Event*) override { return note("began", t); }
    void touchMoved(Touch* t, Event*) override { note("moved", t); }
    void touchEnded(Touch* t, Event*) override { note("ended", t); }
    void backKeyPressed() override { events.push_back("back"); }
    bool note(const char* what, Touch* t) {
        events.push_back(std::string(what) + " " + std::to_string(int(t->location().x)) + "," +
                         std::to_string(int(t->location().y)));
        return true;
    }
    std::vector<std::string> events;
};

uint32_t pixelAt(const std::vector<uint32_t>& pixels, int width, int height, int x, int yUp) {
    return pixels[size_t(height - 1 - yUp) * size_t(width) + size_t(x)] & 0xFFFFFF;
}

} // namespace

TEST(Window, DrawsAFrameWhosePixelsCanBeReadBackAndTakesDesktopInput) {
    if (XvfbServer::findProgram().empty()) GTEST_SKIP() << "Xvfb is not installed; the window test needs it";
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    server.useForThisProcess();
    scenetest::fixtureAssets();
    setResourceDirectory("");

    const int W = 200, H = 300;
    {
        // SDL's own software renderer: exact pixels to compare, and no GL
        // driver threads (under Xvfb GL is a software rasteriser anyway).
        SdlView::Options options;
        options.title = "test";
        options.vsync = false;
        options.renderDriver = "software";
        SdlView view(options);
        ASSERT_TRUE(view.ok()) << view.error();
        view.setFrameSize(Size(W, H));
        ASSERT_NE(view.renderer(), nullptr) << view.error();
        resetForTests();
        auto& m = SceneManager::shared();
        m.attachView(&view);
        ASSERT_EQ(SpriteFrameCache::shared().addFramesFromFile("atlas.plist", "atlas.png"), 3);

        auto scene = Scene::create();
        scene->addChild(ColorLayer::create(Color4B{0, 255, 0, 255}, W, H / 2)); // lower half green
        auto red = Sprite::createWithSpriteFrameName("red.png");
        red->setAnchorPoint(Point(0, 0));
        red->setPosition(Point(10, 10));
        red->setScale(2); // 64 x 64 from (10, 10)
        scene->addChild(red, 1);
        auto blue = Sprite::createWithSpriteFrameName("blue.png"); // 32 x 24
        blue->setAnchorPoint(Point(1, 1));
        blue->setPosition(Point(W, H));
        scene->addChild(blue);
        auto dim = ColorLayer::create(Color4B{0, 0, 0, 255}, 20, 20); // half-opaque black over white
        dim->setPosition(Point(150, 200));
        dim->setOpacity(128);
        auto white = ColorLayer::create(Color4B{255, 255, 255, 255}, 20, 20);
        white->setPosition(Point(150, 200));
        scene->addChild(white);
        scene->addChild(dim);
        auto label = Label::create("Lexora", "univers_condensed.ttf", 30);
        label->setPosition(Point(100, 100));
        scene->addChild(label);
        m.runWithScene(scene);

        view.setCaptureFrames(true);
        view.renderFrame();
        auto pixels = view.capturedFrame();
        ASSERT_EQ(pixels.size(), size_t(W * H));
        EXPECT_EQ(pixelAt(pixels, W, H, 20, 20), 0xFF0000u) << "the scaled red frame";
        EXPECT_EQ(pixelAt(pixels, W, H, 70, 70), 0xFF0000u);
        EXPECT_EQ(pixelAt(pixels, W, H, 80, 20), 0x00FF00u) << "the green layer beside it";
        EXPECT_EQ(pixelAt(pixels, W, H, 5, 250), 0x000000u) << "the cleared upper half";
        EXPECT_EQ(pixelAt(pixels, W, H, W - 16, H - 12), 0x0000FFu)
            << "the blue frame in the top-right corner";
        EXPECT_EQ(pixelAt(pixels, W, H, W - 40, H - 12), 0x000000u);
        uint32_t grey = pixelAt(pixels, W, H, 160, 210);
        EXPECT_NEAR(int(grey & 0xFF), 127, 3) << "half opacity blends with what lies under";

        // The label's text is somewhere in its box, white on green.
        Rect box = label->boundingBox();
        int bright = 0;
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x)
                if (pixelAt(pixels, W, H, x, y) == 0xFFFFFFu) ++bright;
        EXPECT_GT(bright, 20);

        // The text is rendered once, not every frame; a new text renders again,
        // a new colour does not.
        view.renderFrame();
        view.renderFrame();
        EXPECT_EQ(label->renderCount(), 1);
        label->setString("Board");
        view.renderFrame();
        EXPECT_EQ(label->renderCount(), 2);
        label->setColor(Color3B{0, 0, 0});
        view.renderFrame();
        EXPECT_EQ(label->renderCount(), 2);
        EXPECT_EQ(pixelAt(view.capturedFrame(), W, H, int(box.midX()), int(box.midY())) & 0xFF00FF, 0u);

        // A re-created surface makes every texture again and redraws the same picture.
        m.reloadGraphics();
        view.renderFrame();
        EXPECT_EQ(pixelAt(view.capturedFrame(), W, H, 20, 20), 0xFF0000u);
        EXPECT_EQ(label->renderCount(), 3);

        // The desktop's input reaches the game as the phone's: the mouse as the
        // finger (y turned upwards), Escape as the Back key, typed text into the
        // field that holds the keyboard.
        auto screen = make<InputRecorder>();
        screen->registerForTouches(0, false);
        screen->setBackKeyEnabled(true);
        auto field = TextField::create("?", "univers_condensed.ttf", 20);
        screen->addChild(field);
        scene->addChild(screen);
        field->attachWithKeyboard();
        pushMouse(SDL_MOUSEBUTTONDOWN, 30, 40);
        pushMouse(SDL_MOUSEMOTION, 35, 50);
        pushMouse(SDL_MOUSEBUTTONUP, 35, 50);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&key);
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::strcpy(text.text.text, "Q");
        SDL_PushEvent(&text);
        EXPECT_TRUE(view.pumpEvents(nullptr));
        EXPECT_EQ(screen->events,
                  (std::vector<std::string>{"began 30,260", "moved 35,250", "ended 35,250", "back"}));
        EXPECT_EQ(field->text(), "Q");
    }
    resetForTests();
    unsetenv("DISPLAY");
}

TEST(Window, WithoutADisplayTheViewSaysSoInsteadOfDrawingNowhere) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    {
        scenetest::LogCatcher log;
        SdlView view(SdlView::Options{});
        if (view.ok()) {
            // A machine whose console SDL can draw on: a real screen, not the
            // invisible fallback.
            EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "offscreen");
            EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "dummy");
        } else {
            EXPECT_NE(view.error().find("no display"), std::string::npos) << view.error();
            EXPECT_TRUE(log.contains("no display"));
        }
    }
    // Asked for by name, the invisible driver is there for whoever wants it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    {
        SdlView view(SdlView::Options{});
        EXPECT_TRUE(view.ok()) << view.error();
    }
    unsetenv("SDL_VIDEODRIVER");
}
