// The menus in a real window on a private X server, at two resource sets: the
// program starts as it does for a person (the launch handler, the main menu),
// is driven by mouse events through SDL, and every button of the main menu and
// of the set-up screen is checked on the picture: drawn where the layout puts
// it, its label inside it and drawn over its whole width, nothing outside the
// window. With LEXORA_PICTURES set to a directory, the frames are saved there.
#include "EngineReset.h"
#include "GameApp.h"
#include "SdlMouse.h"
#include "XvfbServer.h"
#include "common/MenuWidgets.h"
#include "menus/HelpScene.h"
#include "menus/MainScene.h"
#include "menus/StatisticsScene.h"
#include "setup/ParamScene.h"

#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SdlView.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Point;
using engine::Rect;
using engine::Size;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    // y up, as the scene places things.
    uint32_t at(int x, int y) const {
        return pixels[size_t(height - 1 - y) * size_t(width) + size_t(x)] & 0xFFFFFF;
    }
};

Rect worldRect(const engine::Node* node) {
    Point a = node->convertToWorldSpace(Point(0, 0));
    Size s = node->contentSize();
    Point b = node->convertToWorldSpace(Point(s.width, s.height));
    return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

bool inside(const Rect& inner, const Rect& outer, float slack = 1) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

// Text is white (dimmed to grey on a disabled button); no art of the buttons is
// that light in all three channels.
bool light(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) > 140 && ((rgb >> 8) & 0xFF) > 140 && (rgb & 0xFF) > 140;
}

// What a button draws: its image, or (the language flag, centred in a touch
// area twice its size) the picture it carries.
const engine::Node* drawnPart(const engine::MenuItem* item) {
    if (item->normalImage()) return item;
    for (auto& child : item->children())
        if (dynamic_cast<const engine::Sprite*>(child.get())) return child.get();
    return item;
}

struct Window {
    Size size;
    const char* lang; // the desktop's language at the first start
};

class MenuPictures : public ::testing::TestWithParam<Window> {
  protected:
    static void SetUpTestSuite() {
        if (XvfbServer::findProgram().empty()) return;
        server = new XvfbServer;
        std::string error;
        if (!server->start(error, "1100x1100x24")) {
            ADD_FAILURE() << error;
            delete server;
            server = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        if (!server) GTEST_SKIP() << "Xvfb is not installed; the picture test needs it";
        engine::resetForTests();
        server->useForThisProcess();
        home = fs::temp_directory_path() / ("lexora-pictures-" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        setenv("LEXORA_HOME", home.c_str(), 1);
        // A first start on an English desktop.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            unsetenv(name);
        setenv("LANG", param().lang, 1);
        engine::setLogSink([](const char*, const char*) {});

        engine::SdlView::Options options;
        options.title = "pictures";
        options.vsync = false;
        // SDL's own software renderer: exact pixels, no GL driver threads.
        options.renderDriver = "software";
        view = std::make_unique<engine::SdlView>(options);
        ASSERT_TRUE(view->ok()) << view->error();
        view->setFrameSize(param().size);
        ASSERT_NE(view->renderer(), nullptr) << view->error();
        view->setCaptureFrames(true);
        if (!app) app = new GameApp;
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    void TearDown() override {
        engine::resetForTests();
        view.reset();
        unsetenv("DISPLAY");
        fs::remove_all(home);
    }

    engine::Node* screen() const {
        engine::Scene* scene = engine::SceneManager::shared().runningScene();
        return scene && !scene->children().empty() ? scene->children()[0].get() : nullptr;
    }

    Picture frame(std::string name) {
        view->renderFrame();
        Picture p;
        p.width = int(param().size.width);
        p.height = int(param().size.height);
        p.pixels = view->capturedFrame();
        name += std::string("-") + (french() ? "fr" : "en");
        if (const char* dir = std::getenv("LEXORA_PICTURES")) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.pixels.data(), p.width, p.height, 32,
                                                                p.width * 4, SDL_PIXELFORMAT_ARGB8888);
            std::string file = std::string(dir) + "/" + name + "-" + std::to_string(p.width) + "x" +
                               std::to_string(p.height) + ".png";
            IMG_SavePNG(s, file.c_str());
            SDL_FreeSurface(s);
        }
        return p;
    }

    // A click of the left mouse button, through SDL's event queue.
    void click(Point p) {
        push(SDL_MOUSEBUTTONDOWN, p);
        push(SDL_MOUSEBUTTONUP, p);
        view->pumpEvents(app);
    }
    void drag(Point from, Point to, int steps) {
        push(SDL_MOUSEBUTTONDOWN, from);
        for (int i = 1; i <= steps; ++i)
            push(SDL_MOUSEMOTION, from + (to - from) * (float(i) / float(steps)));
        push(SDL_MOUSEBUTTONUP, to);
        view->pumpEvents(app);
    }
    void push(Uint32 type, Point p) { pushMouse(type, int(p.x), int(param().size.height - p.y)); }

    // Every button drawn where it stands: its area changes when the buttons are
    // hidden, its label lies inside it and is drawn from end to end, and it lies
    // inside the window.
    void expectButtonsDrawn(const std::vector<engine::MenuItem*>& buttons, const std::string& name) {
        ASSERT_FALSE(buttons.empty()) << name;
        Picture with = frame(name);
        for (auto* b : buttons)
            b->setVisible(false);
        Picture without = frame(name + "-bare");
        for (auto* b : buttons)
            b->setVisible(true);
        const Rect window(0, 0, param().size.width, param().size.height);
        for (auto* b : buttons) {
            Rect r = worldRect(drawnPart(b));
            std::string what =
                name + " button at " + std::to_string(int(r.minX())) + "," + std::to_string(int(r.minY()));
            EXPECT_TRUE(inside(r, window)) << what << " leaves the window";
            int changed = 0, total = 0;
            for (int y = int(r.minY()) + 1; y < int(r.maxY()) - 1; ++y)
                for (int x = int(r.minX()) + 1; x < int(r.maxX()) - 1; ++x, ++total)
                    if (x >= 0 && y >= 0 && x < with.width && y < with.height &&
                        with.at(x, y) != without.at(x, y))
                        ++changed;
            EXPECT_GT(changed, total / 2) << what << " is not drawn where it stands";
            engine::Label* label = buttonLabel(b);
            if (!label || label->string().empty()) continue;
            Rect l = worldRect(label);
            EXPECT_TRUE(inside(l, r)) << what << ": its label \"" << label->string() << "\" overflows it";
            // Nor does it run under a picture the button carries (a flag, a layout icon).
            for (auto& part : b->children()) {
                auto* picture = dynamic_cast<engine::Sprite*>(part.get());
                if (!picture || part.get() == b->normalImage() || part.get() == b->disabledImage()) continue;
                Rect p = worldRect(picture);
                bool overlap = l.minX() < p.maxX() - 1 && p.minX() < l.maxX() - 1;
                EXPECT_FALSE(overlap) << what << ": \"" << label->string() << "\" runs under its picture";
            }
            // Text pixels near both ends of the label: nothing of it is cut off.
            auto inkBetween = [&](float x0, float x1) {
                int ink = 0;
                for (int y = int(l.minY()); y < int(l.maxY()); ++y)
                    for (int x = int(x0); x < int(x1); ++x)
                        if (x >= 0 && y >= 0 && x < with.width && y < with.height && light(with.at(x, y)))
                            ++ink;
                return ink;
            };
            EXPECT_GT(inkBetween(l.minX(), l.minX() + l.size.width / 4), 3)
                << what << ": " << label->string();
            EXPECT_GT(inkBetween(l.maxX() - l.size.width / 4, l.maxX()), 3)
                << what << ": " << label->string();
        }
    }

    // Every white text of the screen that lies in the window is drawn there: its
    // box holds the text's pixels, so no caption or title is hidden or misplaced.
    void expectTextsDrawn(engine::Node* node, const Picture& picture) {
        const Rect window(0, 0, param().size.width, param().size.height);
        for (auto& child : node->children()) {
            if (!child->isVisible()) continue;
            auto* label = dynamic_cast<engine::Label*>(child.get());
            if (label && !label->string().empty() && label->color() == engine::Color3B{255, 255, 255}) {
                Rect r = worldRect(label);
                if (inside(r, window, 0)) {
                    int ink = 0;
                    for (int y = int(r.minY()); y < int(r.maxY()); ++y)
                        for (int x = int(r.minX()); x < int(r.maxX()); ++x)
                            ink += light(picture.at(x, y));
                    EXPECT_GT(ink, 3) << "\"" << label->string() << "\" is not drawn where it stands";
                }
            }
            expectTextsDrawn(child.get(), picture);
        }
    }

    // Nothing of the screen's own content reaches past the window's sides.
    void expectWithinWidth(engine::Node* node) {
        for (auto& child : node->children()) {
            if (!child->isVisible()) continue;
            Rect r = worldRect(child.get());
            if (r.size.width > 0 && r.size.width < param().size.width) {
                EXPECT_TRUE(r.minX() >= -1 && r.maxX() <= param().size.width + 1)
                    << "a node from x " << r.minX() << " to " << r.maxX();
            }
            expectWithinWidth(child.get());
        }
    }

    static const Window& param() { return ::testing::TestWithParam<Window>::GetParam(); }
    bool french() const { return std::string(param().lang).rfind("fr", 0) == 0; }

    static XvfbServer* server;
    static GameApp* app;
    fs::path home;
    std::unique_ptr<engine::SdlView> view;
};

XvfbServer* MenuPictures::server = nullptr;
GameApp* MenuPictures::app = nullptr;

} // namespace

TEST_P(MenuPictures, TheMainMenuAndTheSetUpScreenAreDrawnWhereTheirLayoutsPutThem) {
    auto* menu = dynamic_cast<MainScene*>(screen());
    ASSERT_NE(menu, nullptr) << "the program opens on the main menu";
    EXPECT_EQ(buttonLabel(menu->button(MainScene::NEW_GAME))->string(),
              french() ? "Nouvelle partie" : "New game");
    expectButtonsDrawn({menu->button(MainScene::NEW_GAME), menu->button(MainScene::CONTINUE),
                        menu->button(MainScene::STATISTICS), menu->button(MainScene::HELP),
                        menu->languageButton()},
                       "menu");
    expectWithinWidth(menu);
    expectTextsDrawn(menu, frame("menu"));

    click(worldRect(menu->languageButton()).origin + Point(4, 4));
    ASSERT_EQ(menu->state(), MENU_STATE_LANGUAGE);
    std::vector<engine::MenuItem*> languages;
    for (auto& child : menu->languageList()->children())
        languages.push_back(static_cast<engine::MenuItem*>(child.get()));
    expectButtonsDrawn(languages, "menu-language");
    view->pumpEvents(app);
    menu->backKeyPressed();

    Rect newGame = worldRect(menu->button(MainScene::NEW_GAME));
    click(Point(newGame.midX(), newGame.midY()));
    frame("logo");
    frame("logo");
    auto* setup = dynamic_cast<ParamScene*>(screen());
    ASSERT_NE(setup, nullptr) << "the new-game button opens the set-up screen";
    frame("setup");
    ASSERT_NE(setup->column(), nullptr) << "the column is built one frame after the logo";
    expectWithinWidth(setup);
    expectTextsDrawn(setup, frame("setup"));
    // The column is longer than the window: each button is checked in the
    // picture where it shows whole, at the top or dragged up to the end.
    const std::vector<engine::MenuItem*> buttons = {
        setup->playButton(),       setup->dictionaryButton(), setup->removeButton(),  setup->addButton(),
        setup->boardStyleButton(), setup->autozoomButton(),   setup->mainMenuButton()};
    const Rect window(0, 0, param().size.width, param().size.height);
    auto showing = [&] {
        std::vector<engine::MenuItem*> whole;
        for (auto* b : buttons)
            if (inside(worldRect(b), window, 0)) whole.push_back(b);
        return whole;
    };
    std::vector<engine::MenuItem*> atTop = showing();
    expectButtonsDrawn(atTop, "setup");

    const float W = param().size.width, H = param().size.height;
    drag(Point(W * 0.9f, H * 0.2f), Point(W * 0.9f, H * 0.9f), 12);
    std::vector<engine::MenuItem*> atEnd = showing();
    expectButtonsDrawn(atEnd, "setup-end");
    for (auto* b : buttons)
        EXPECT_TRUE(std::count(atTop.begin(), atTop.end(), b) + std::count(atEnd.begin(), atEnd.end(), b) > 0)
            << "a button never shows whole";
    // The end of the column sits a quarter of a button above the window's bottom.
    Rect end = worldRect(setup->mainMenuButton());
    EXPECT_NEAR(end.minY(), end.size.height / 4, 1);

    // The mouse wheel, turned towards the top, brings the column back to its start.
    for (int i = 0; i < 40; ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = 1;
        e.wheel.preciseY = 1;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }
    view->pumpEvents(app);
    EXPECT_FLOAT_EQ(setup->column()->position().y, 0);
}

TEST_P(MenuPictures, StatisticsHelpAndTheSetUpPopupsAreDrawnWhole) {
    auto* menu = dynamic_cast<MainScene*>(screen());
    ASSERT_NE(menu, nullptr);
    const Rect window(0, 0, param().size.width, param().size.height);

    Rect button = worldRect(menu->button(MainScene::STATISTICS));
    click(Point(button.midX(), button.midY()));
    frame("statistics");
    auto* statistics = dynamic_cast<StatisticsScene*>(screen());
    ASSERT_NE(statistics, nullptr);
    expectButtonsDrawn({statistics->mainMenuButton()}, "statistics");
    for (auto* line : statistics->statLines()) {
        EXPECT_TRUE(inside(worldRect(line), window)) << line->string();
        EXPECT_GT(worldRect(line).minY(), worldRect(statistics->mainMenuButton()).maxY()) << line->string();
    }
    statistics->mainMenuCallback();
    frame("menu");

    menu = dynamic_cast<MainScene*>(screen());
    button = worldRect(menu->button(MainScene::HELP));
    click(Point(button.midX(), button.midY()));
    frame("help");
    auto* help = dynamic_cast<HelpScene*>(screen());
    ASSERT_NE(help, nullptr);
    expectButtonsDrawn({help->storeButton(), help->contactButton(), help->rulesButton(), help->homeButton()},
                       "help");
    button = worldRect(help->rulesButton());
    click(Point(button.midX(), button.midY()));
    engine::SceneManager::shared().drawFrame(0.4f); // the strip's slide, on the scene manager's clock
    ASSERT_EQ(help->strip()->position().x, -param().size.width);
    std::vector<engine::MenuItem*> tabs(help->chapterTabs().begin(), help->chapterTabs().end());
    expectButtonsDrawn(tabs, "help-rules");
    Picture rules = frame("help-rules");
    Rect text = worldRect(help->textLabel());
    EXPECT_GE(text.minX(), 0);
    EXPECT_LE(text.maxX(), param().size.width);
    int ink = 0;
    for (int y = std::max(0, int(text.minY())); y < std::min(rules.height, int(text.maxY())); ++y)
        for (int x = int(text.minX()); x < int(text.maxX()); ++x)
            ink += light(rules.at(x, y));
    EXPECT_GT(ink, 500) << "the chapter's text shows";
    help->mainMenuCallback();
    engine::SceneManager::shared().drawFrame(0.4f);
    help->mainMenuCallback();
    frame("menu");

    menu = dynamic_cast<MainScene*>(screen());
    menu->newGameCallback();
    frame("logo");
    frame("setup");
    auto* setup = dynamic_cast<ParamScene*>(screen());
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(setup->column(), nullptr);
    Rect level = worldRect(setup->playerRows()[1]->levelButton);
    click(Point(level.midX(), level.midY()));
    ASSERT_EQ(setup->state(), PARAM_STATE_PLAYER_LEVEL);
    std::vector<engine::MenuItem*> strengths;
    for (auto& child : setup->choiceList()->children())
        strengths.push_back(static_cast<engine::MenuItem*>(child.get()));
    expectButtonsDrawn(strengths, "setup-strengths");
    setup->backKeyPressed();
    setup->dictionnaryButtonClicked();
    std::vector<engine::MenuItem*> lexicons;
    for (auto& child : setup->choiceList()->children())
        lexicons.push_back(static_cast<engine::MenuItem*>(child.get()));
    expectButtonsDrawn(lexicons, "setup-lexicons");
    setup->backKeyPressed();

    Rect name = worldRect(setup->playerRows()[0]->nameButton);
    click(Point(name.midX(), name.midY()));
    ASSERT_EQ(setup->state(), PARAM_STATE_PLAYER_NAME);
    Picture entry = frame("setup-name");
    EXPECT_TRUE(inside(worldRect(setup->namePopup()), window));
    Rect field = worldRect(setup->nameField());
    EXPECT_TRUE(inside(field, worldRect(setup->namePopup()))) << "the typed name sits on the popup";
    int dark = 0;
    for (int y = int(field.minY()); y < int(field.maxY()); ++y)
        for (int x = int(field.minX()); x < int(field.maxX()); ++x)
            dark += (entry.at(x, y) & 0xFF) < 60;
    EXPECT_GT(dark, 20) << "the name is drawn in black on its field";
    setup->backKeyPressed();
}

INSTANTIATE_TEST_SUITE_P(ResourceSets, MenuPictures,
                         ::testing::Values(Window{Size(640, 960), "en_GB.UTF-8"},
                                           Window{Size(768, 1024), "fr_FR.UTF-8"}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.size.width)) + "x" +
                                    std::to_string(int(info.param.size.height)) + "_" +
                                    std::string(info.param.lang).substr(0, 2);
                         });
