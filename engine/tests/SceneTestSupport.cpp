/*
 * Prepares the surroundings of each scene test. The first request for the assets paints two
 * images, writes a frame list and copies two system fonts into a directory of this process. Every
 * test then resets the engine, attaches a headless view, loads the atlas and starts an empty
 * scene, in that order. Log catchers put their lines in one list shared by the whole process.
 */
#include "SceneTestSupport.h"
#include "EngineReset.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SpriteFrameCache.h"

#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace scenetest {

namespace {

// Kept outside the class because the sink lambda captures nothing. Creating a catcher empties the
// list, so a second one alive at the same time would wipe the lines of the first.
std::vector<std::string> caught;

void fill(SDL_Surface* s, SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue) {
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, red, green, blue, 255));
}

// At namespace scope because a handler given to atexit cannot capture a local path.
fs::path assetDir;

std::string makeAssets() {
    // The process id keeps test programs that run at the same time out of each other's files.
    assetDir = fs::temp_directory_path() / ("lexora-scene-test-" + std::to_string(getpid()));
    const fs::path& dir = assetDir;
    fs::create_directories(dir);
    std::atexit([] {
        // With an error code remove_all reports failure without throwing; an exception leaving an
        // atexit handler would end the process through std::terminate.
        std::error_code ec;
        fs::remove_all(assetDir, ec);
    });
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(atlas, nullptr, SDL_MapRGBA(atlas->format, 0, 0, 0, 0));
    fill(atlas, {0, 0, 32, 32}, 255, 0, 0);
    fill(atlas, {32, 0, 16, 8}, 0, 255, 0);
    fill(atlas, {32, 8, 32, 24}, 0, 0, 255);
    IMG_SavePNG(atlas, (dir / "atlas.png").c_str());
    SDL_FreeSurface(atlas);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 10, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
    IMG_SavePNG(picture, (dir / "picture.png").c_str());
    SDL_FreeSurface(picture);
    std::ofstream(dir / "atlas.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>red.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>w</key><integer>32</integer><key>h</key><integer>32</integer></dict>
    <key>green.png</key><dict><key>x</key><integer>32</integer><key>y</key><integer>0</integer>
      <key>w</key><integer>16</integer><key>h</key><integer>8</integer></dict>
    <key>blue.png</key><dict><key>x</key><integer>32</integer><key>y</key><integer>8</integer>
      <key>w</key><integer>32</integer><key>h</key><integer>24</integer></dict>
    <key>outside.png</key><dict><key>x</key><integer>60</integer><key>y</key><integer>0</integer>
      <key>w</key><integer>32</integer><key>h</key><integer>32</integer></dict>
  </dict>
</dict></plist>
)";
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", dir / "univers_condensed.ttf",
                  fs::copy_options::overwrite_existing);
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", dir / "Helvetica-Bold.ttf",
                  fs::copy_options::overwrite_existing);
    return dir.string() + "/";
}

} // namespace

const std::string& fixtureAssets() {
    // A function-local static, so the assets are made on the first call only, while the variable
    // is set again on every call, replacing a value that was changed in between.
    static const std::string dir = makeAssets();
    setenv("LEXORA_ASSETS", dir.c_str(), 1);
    return dir;
}

LogCatcher::LogCatcher() {
    caught.clear();
    engine::setLogSink(
        [](const char* tag, const char* line) { caught.push_back(std::string(tag) + ": " + line); });
}

LogCatcher::~LogCatcher() {
    engine::setLogSink(nullptr);
}

const std::vector<std::string>& LogCatcher::lines() const {
    return caught;
}

bool LogCatcher::contains(const std::string& part) const {
    for (auto& l : caught)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

void SceneTest::SetUp() {
    // Must come before the atlas is loaded below, since this creates the files and names their
    // directory.
    fixtureAssets();
    engine::resetForTests();
    view = std::make_unique<engine::HeadlessView>(engine::Size(640, 960));
    auto& m = engine::SceneManager::shared();
    m.attachView(view.get());
    engine::SpriteFrameCache::shared().addFramesFromFile("atlas.plist", "atlas.png");
    m.runWithScene(engine::Scene::create());
    view->advance(0); // the scene's first frame, which runs no calls
}

void SceneTest::TearDown() {
    // The scene manager was given a raw pointer to the view, so the engine is reset while the view
    // still exists.
    engine::resetForTests();
    view.reset();
}

engine::Node* SceneTest::root() const {
    return engine::SceneManager::shared().runningScene();
}

} // namespace scenetest
