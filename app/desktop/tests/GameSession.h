// One run of the installed game as a person sees it: a private X server, the
// program started from its desktop entry's command with a home of its own, and
// the person's hands and eyes on its window (XSession). lexora-cli is the
// installed one beside the game.
#pragma once

#include "ChildProcess.h"
#include "XSession.h"
#include "XvfbServer.h"

#include <filesystem>
#include <string>
#include <vector>

struct InstalledGame {
    std::string program; // the desktop entry's Exec
    std::string cli;
    // Found from the installed desktop entry; false with a reason.
    bool find(const std::string& desktopEntry, std::string& error);
};

class GameSession {
  public:
    // `screen` is Xvfb's screen ("1280x1024x24").
    GameSession(const InstalledGame& game, std::filesystem::path home, std::string screen = "1280x1024x24");
    ~GameSession();

    // Starts the X server once and the game (again after it ended); extra
    // environment (LANG) and arguments go to the game. False with a reason.
    bool startServer(std::string& error);
    bool launch(std::string& error, const std::map<std::string, std::string>& environment = {},
                const std::vector<std::string>& arguments = {});
    XSession& x() { return x_; }
    ChildProcess& process() { return process_; }
    // Runs the installed lexora-cli with the game's home.
    RunResult cli(const std::vector<std::string>& arguments);
    // What the game wrote on its standard error (for failure messages).
    std::string log() const;
    // Keeps a picture under the test's work directory for a person to look at.
    void keep(const Picture& picture, const std::string& name) const;

    const std::filesystem::path& home() const { return home_; }

  private:
    const InstalledGame& game_;
    std::filesystem::path home_;
    std::string screen_;
    XvfbServer server_;
    XSession x_;
    ChildProcess process_;
    bool serverUp_ = false;
};
