// A private virtual X server for the tests and benchmarks that open a real
// window: started on a free display (it picks one itself with -displayfd) and
// stopped with the object.
#pragma once

#include <string>
#include <sys/types.h>

class XvfbServer {
  public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer();

    // The Xvfb program found in PATH, or an empty text when it is not installed.
    static std::string findProgram();
    // Starts the server; false with the reason in `error`.
    bool start(std::string& error, const std::string& screen = "1024x1024x24");
    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }
    // Makes the windows this process opens from now on appear on this server,
    // through SDL's X11 driver (DISPLAY and SDL_VIDEODRIVER).
    void useForThisProcess() const;

  private:
    pid_t pid_ = -1;
    std::string display_;
};
