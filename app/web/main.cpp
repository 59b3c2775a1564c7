// lexora in a browser: the page (site/lexora-page.js) loads this module, fills
// the file system (the game's files under /assets, the saved home under
// /home/lexora from the browser's storage) and calls lexora_start with the
// canvas size in device pixels. From then on the browser runs the frames; the
// page forwards what SDL does not see: the phone keyboard's text, the Back
// button, the page hidden and shown.
#include "NativeEntry.h"

#include "Constants.h"
#include "SavingGame.h"
#include "SavingParam.h"
#include "common/LexiconShelf.h"
#include "common/Resource.h"
#include "engine/AppDelegate.h"
#include "engine/Keyboard.h"
#include "engine/SceneManager.h"
#include "engine/SdlView.h"
#include "engine/SettingsStore.h"

#include <SDL.h>
#include <cstdlib>
#include <emscripten.h>
#include <string>

namespace {

engine::SdlView* view = nullptr;

// Copies the home to the browser's lasting storage; the page runs one copy at
// a time and starts another when commits came in meanwhile.
EM_JS(void, pageSaveHome, (), { Module.lexoraPage.saveHome(); });
EM_JS(void, pageShowKeyboard, (int show), { Module.lexoraPage.showKeyboard(!!show); });
EM_JS(void, pageFetchLexicon, (const char* name), { Module.lexoraPage.fetchLexicon(UTF8ToString(name)); });

void showKeyboard(bool show) {
    pageShowKeyboard(show ? 1 : 0);
}

} // namespace

extern "C" {

// The resource set the game picks for a surface this wide, so the page fetches
// that one set before starting.
EMSCRIPTEN_KEEPALIVE const char* lexora_resource_directory(int width) {
    static tagResource chosen;
    chosen = chooseResourceForWidth(float(width));
    return chosen.directory;
}

// The lexicons a game may open next, one a line: the saved game's (none when
// there is none), then the set-up's choice, as the set-up makes it on its first
// opening (by the language) when it has never been saved.
EMSCRIPTEN_KEEPALIVE const char* lexora_wanted_lexicons() {
    static std::string wanted;
    std::string setUp = SavingParam::getPlayers().empty()
                            ? DICTIONNARY_FILES[firstStartLexicon(SavingParam::getLanguageCode())]
                            : SavingParam::getDictionnaryFile();
    wanted = SavingGame::getDictionnaryFile() + "\n" + setUp;
    return wanted.c_str();
}

// How a lexicon stands, from the page: 0 in place, 1 kept by the browser, 2
// never fetched, 3 on its way, 4 the last fetch failed (LexiconShelf::State).
EMSCRIPTEN_KEEPALIVE void lexora_lexicon_state(const char* name, int state) {
    if (state < 0 || state > int(LexiconShelf::State::Unreachable)) return;
    LexiconShelf::report(name, LexiconShelf::State(state));
}

// Starts the game on a surface of width x height device pixels. Does not
// return: the browser calls the frames from here on.
EMSCRIPTEN_KEEPALIVE void lexora_start(int width, int height) {
    engine::SettingsStore::setCommitListener(pageSaveHome);
    engine::SdlView::Options options;
    view = new engine::SdlView(options);
    if (!view->ok()) return;
    engine::SceneManager::shared().keyboard().setShowHook(showKeyboard);
    nativeInit(width, height);
}

// The viewport turned or resized: the canvas is now width x height device pixels.
EMSCRIPTEN_KEEPALIVE void lexora_resize(int width, int height) {
    if (view) view->resizeSurface(width, height);
}

// What the page forwards from the browser.
EMSCRIPTEN_KEEPALIVE void lexora_insert_text(const char* text) {
    engine::SceneManager::shared().keyboard().insertText(text);
}

EMSCRIPTEN_KEEPALIVE void lexora_delete_backward() {
    engine::SceneManager::shared().keyboard().deleteBackward();
}

EMSCRIPTEN_KEEPALIVE void lexora_back_key() {
    engine::SceneManager::shared().backKeyDispatcher().press();
}

EMSCRIPTEN_KEEPALIVE void lexora_visibility(int visible) {
    engine::AppDelegate* app = engine::AppDelegate::shared();
    if (!app) return;
    if (visible)
        app->applicationWillEnterForeground();
    else
        app->applicationDidEnterBackground();
}

// Handles the events SDL has queued now, inside the page's own touch handler:
// a text field touched opens the phone keyboard only from within the touch.
EMSCRIPTEN_KEEPALIVE void lexora_pump_events() {
    if (view) view->pumpEvents(engine::AppDelegate::shared());
}

// Writes the frame figures so far (FrameStats.h) to `path` in the module's file
// system, for the page's measurements. Returns 1 when written.
EMSCRIPTEN_KEEPALIVE int lexora_frame_report(const char* path) {
    return view && view->frameStats().write(path) ? 1 : 0;
}

} // extern "C"

int main() {
    // The page calls lexora_start once the files are in place; until then the
    // runtime stays alive with nothing to run.
    setenv("LEXORA_ASSETS", "/assets", 1);
    setenv("LEXORA_HOME", "/home/lexora", 1);
    // The page types through its own input; SDL listens for keys on the canvas
    // only, so a key is never typed twice.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // The lexicons come as the page fetches them, and it reports each one.
    LexiconShelf::fetchOnDemand([](const std::string& name) { pageFetchLexicon(name.c_str()); });
    return 0;
}
