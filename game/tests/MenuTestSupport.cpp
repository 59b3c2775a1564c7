/*
 * Puts the process into a known state for a menu test through the shared scene manager, the
 * environment and the settings store. Captured log lines go into one list private to this file, so
 * LogLines objects share it: making one empties the list, and destroying one leaves a sink that
 * drops what follows.
 */
#include "MenuTestSupport.h"

#include "SavingGame.h"

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrameCache.h"

#include <cstdlib>

namespace menutest {

void show(engine::HeadlessView& view, engine::RefPtr<engine::Node> screen) {
    engine::SceneManager::shared().replaceScene(engine::Scene::createWith(screen));
    view.advance(0);
}

void setDesktopLanguage(const char* lang) {
    // These three take precedence over LANG, so one left set would hide the language asked for.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        unsetenv(name);
    if (lang)
        setenv("LANG", lang, 1);
    else
        unsetenv("LANG");
}

void writeSavedGame(bool sound) {
    std::vector<Square> letters;
    // Seat 1 is dealt the C and the blank it lays; the other seat passes; seat 1
    // then gives two tiles back.
    for (char c : std::string("CA*IONREAIONRTE*LS"))
        letters.push_back(static_cast<Square>(c));
    std::vector<Move> moves = {
        {Put(112, 'C'), Put(113, 'A', true)}, {}, {Put(EXCHANGE_POS, 'e'), Put(EXCHANGE_POS, '*')}};
    ASSERT_TRUE(SavingGame::saveGame(
        moves, letters, {{"MainHumanPlayer", -1, "Jack", "us_owl2.trie"}, {"Bot", 2, "Karl", "us_owl2.trie"}},
        {6, 0, 0}, "us_owl2", "classic"));
    // Replaces the move text after the save: the blank laid as A goes from 113 to 240, and the
    // other moves stay the same.
    if (!sound)
        engine::SettingsStore::shared().setString("UD_KEY_MOVES", "112:C:0,240:A:1,;;-9999:e:0,-9999:*:0,;");
}

namespace {
std::vector<std::pair<std::string, std::string>> caught;
void catchLine(const char* tag, const char* line) {
    caught.emplace_back(tag, line);
}
void dropLine(const char*, const char*) {}
} // namespace

LogLines::LogLines() {
    caught.clear();
    engine::setLogSink(catchLine);
}

LogLines::~LogLines() {
    engine::setLogSink(dropLine);
}

const std::vector<std::pair<std::string, std::string>>& LogLines::lines() const {
    return caught;
}

int LogLines::count(const std::string& tag) const {
    int n = 0;
    for (auto& [t, line] : caught)
        n += t == tag;
    return n;
}

bool showsFrame(const engine::Node* node, const std::string& frame) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    // An unknown frame name gives false; a known one is matched by texture and rectangle.
    auto wanted = engine::SpriteFrameCache::shared().find(frame);
    return sprite && wanted && sprite->spriteFrame().texture == wanted->texture &&
           sprite->spriteFrame().rect == wanted->rect;
}

} // namespace menutest
