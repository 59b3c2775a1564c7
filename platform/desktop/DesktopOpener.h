// Hands a link to the desktop's opener program (xdg-open, or the program named
// by LEXORA_OPENER), which picks the browser or mail client the user has chosen.
// The link is one element of the program's argument vector, never shell text,
// and the game does not wait for the opener: it runs detached, and the game is
// left with no child process, not even a finished one.
#pragma once

#include <string>

class DesktopOpener {
  public:
    // Starts the opener with `link`; false (after a log line) when the link is
    // refused or the opener cannot be started.
    static bool open(const std::string& link);

    // The opener program as configured: LEXORA_OPENER when set, else "xdg-open".
    static std::string program();
};
