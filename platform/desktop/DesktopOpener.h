// Hands a link to the desktop's opener program (xdg-open, or the program named
// by LEXORA_OPENER), which picks the browser or mail client the user has chosen.
// The link is one element of the program's argument vector, never shell text,
// and the game does not wait for the opener: it runs detached, and the game is
// left with no child process, not even a finished one. A detached watcher waits
// for the opener and writes its exit status into a pipe the game reads without
// waiting, so that a link the opener could not open can be told to the person.
#pragma once

#include <string>

class DesktopOpener {
  public:
    // Starts the opener with `link`; false (after a log line) when the link is
    // refused or the opener cannot be started.
    static bool open(const std::string& link);

    // How the last link went: Pending while its opener runs, Opened once it ended
    // with status 0 (or said nothing), Failed when open() refused the link or the
    // opener ended with any other status.
    enum class Outcome { Pending, Opened, Failed };
    static Outcome lastOutcome();

    // The opener program as configured: LEXORA_OPENER when set, else "xdg-open".
    static std::string program();
};
