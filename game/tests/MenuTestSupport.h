// Helpers of the menu screens' tests: the screen that runs, a desktop language,
// a saved game, and what a sprite shows.
#pragma once

#include "ScreenTestSupport.h"

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"

#include <string>
#include <utility>
#include <vector>

namespace menutest {

// The screen of the running scene, if it is a T.
template <class T> T* running() {
    engine::Scene* scene = engine::SceneManager::shared().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children()[0].get());
}

// Puts `screen` in place of the running scene, as a screen change does, and
// runs the frame that shows it.
void show(engine::HeadlessView& view, engine::RefPtr<engine::Node> screen);

// The desktop's language: LANG as given, the other locale variables unset.
void setDesktopLanguage(const char* lang);

// Writes a saved game through the game's own writer, marked resumable: a short
// game of two seats on us_owl2, or (not sound) the same with a tile off the board.
void writeSavedGame(bool sound);

// The log lines written while it lives, with their tags.
class LogLines {
  public:
    LogLines();
    ~LogLines();
    const std::vector<std::pair<std::string, std::string>>& lines() const;
    int count(const std::string& tag) const;
};

// Whether the sprite shows the frame of that name.
bool showsFrame(const engine::Node* sprite, const std::string& frame);

} // namespace menutest
