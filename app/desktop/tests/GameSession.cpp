/*
 * Runs an installed program under a private X server with a home directory that starts out empty,
 * and runs the command-line tool beside it against that same home. InstalledGame::find supplies
 * both paths, and GameSession keeps a reference to that object, so it must outlive the session.
 * launch brings up the server if needed, starts the process, then waits for a window and for a
 * picture that is not black. Failures come back as false with a reason in error.
 */
#include "GameSession.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

bool InstalledGame::find(const std::string& entry, std::string& error) {
    std::ifstream in(entry);
    std::string line;
    std::smatch m;
    // The whole line has to match, so a command without quotes, or with arguments after the
    // closing quote, is passed over. When several lines match, the last one wins.
    while (std::getline(in, line))
        if (std::regex_match(line, m, std::regex("Exec=\"([^\"]+)\""))) program = m[1];
    if (program.empty()) {
        error = "no quoted Exec command in " + entry + " (the desktop_install test writes it)";
        return false;
    }
    cli = std::filesystem::path(program).parent_path() / "lexora-cli";
    return true;
}

GameSession::GameSession(const InstalledGame& game, std::filesystem::path home, std::string screen)
    : game_(game), home_(std::move(home)), screen_(std::move(screen)) {
    // Whatever already lies at this path is deleted, so files the game should find must be put
    // there after construction.
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
}

GameSession::~GameSession() = default;

bool GameSession::startServer(std::string& error) {
    if (serverUp_) return true;
    if (XvfbServer::findProgram().empty()) {
        error = "Xvfb is not installed: run scripts/setup";
        return false;
    }
    // The display is opened only once the server has started. serverUp_ is set after both succeed,
    // so a failed attempt is tried again on the next call.
    if (!server_.start(error, screen_) || !x_.open(server_.display(), error)) return false;
    serverUp_ = true;
    return true;
}

bool GameSession::launch(std::string& error, const std::map<std::string, std::string>& environment,
                         const std::vector<std::string>& arguments) {
    if (!startServer(error)) return false;
    std::map<std::string, std::string> env = {
        {"DISPLAY", server_.display()},
        {"LEXORA_HOME", home_.string()},
        {"LEXORA_ASSETS", ""},
        {"SDL_VIDEODRIVER", "x11"},
        // SDL's own software renderer: exact pixels, and no GL rasteriser threads
        // (under Xvfb GL is a software rasteriser too) competing with the other tests.
        {"SDL_RENDER_DRIVER", "software"},
        // SDL's X and D-Bus threads keep allocations to the end; the debug
        // build's leak pass at exit is not what this test is about.
        {"ASAN_OPTIONS", "detect_leaks=0"},
        {"LANG", "en_US.UTF-8"},
        {"LC_ALL", ""},
        {"LC_MESSAGES", ""},
        {"LANGUAGE", ""}};
    // Applied last, so the caller's values replace the defaults above: a LANG passed in wins over
    // en_US.UTF-8.
    for (auto& [name, value] : environment)
        env[name] = value;
    std::vector<std::string> argv = {game_.program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    x_.forgetWindow();
    if (!process_.start(argv, environmentWith(env), (home_ / "lexora.log").string(), error)) return false;
    if (!x_.waitForWindow("Lexora", 30)) {
        error = "no window titled Lexora appeared; the game said:\n" + log();
        return false;
    }
    // The window maps before the game has drawn in it: wait for its first picture.
    Picture p;
    // 600 tries with a pause of 0.05 after each add up to 30, plus the time the captures take. An
    // empty capture counts as not drawn yet, and so does one that is at least 90% near black.
    for (int i = 0; i < 600; ++i) {
        p = x_.capture();
        if (!p.empty() && p.shareNear(0x000000, p.whole(), 8) < 0.9) return true;
        pause(0.05);
    }
    keep(p, "window-stayed-black");
    error = std::string("the window stayed black (the game is ") +
            (process_.running() ? "still running" : "gone") + "); the game said:\n" + log();
    return false;
}

RunResult GameSession::cli(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {game_.cli};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runToEnd(argv, environmentWith({{"LEXORA_HOME", home_.string()},
                                           {"LEXORA_ASSETS", ""},
                                           {"ASAN_OPTIONS", "detect_leaks=0"}}));
}

std::string GameSession::log() const {
    // A log that does not exist yet gives an empty string, so this can be used in any failure
    // message.
    std::ifstream in(home_ / "lexora.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void GameSession::keep(const Picture& picture, const std::string& name) const {
    picture.savePng((home_ / (name + ".png")).string());
}
