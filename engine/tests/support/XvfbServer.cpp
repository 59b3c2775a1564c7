/*
 * Runs Xvfb as a child process for as long as the object lives. start() hands the server the write
 * end of a pipe, reads the display number back from the other end and keeps it as ":N".
 * useForThisProcess() publishes that name in the environment, so it belongs after a successful
 * start(); the destructor ends the server and reaps it.
 */
#include "XvfbServer.h"

#include "TiedChild.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

std::string XvfbServer::findProgram() {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With "/a:/b" (size 5) the entries start at 0 and 3; then start becomes 6 and the loop ends.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

bool XvfbServer::start(std::string& error, const std::string& screen) {
    std::string program = findProgram();
    if (program.empty()) {
        error = "Xvfb is not installed";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // Only the read end closes on exec: the server inherits the write end and finds it by the
    // number in its arguments.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {program, "-displayfd", fd,    "-screen", "0",
                                     screen,  "-nolisten",  "tcp", "-noreset"};
    int rc = spawnTiedChild(pid_, args, nullptr, {{1, "/dev/null"}, {2, "/dev/null"}});
    // With this copy closed, a server that exits early gives end of file below instead of a full
    // wait.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        pid_ = -1;
        error = std::string("cannot start Xvfb: ") + std::strerror(rc);
        return false;
    }
    // Xvfb writes the display number once it accepts clients. The limit only
    // guards against a server that hangs; a healthy one answers at once.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (true) {
        // The 30 seconds apply to each byte, not to the whole answer. "99" and a newline give
        // ":99".
        if (poll(&p, 1, 30000) <= 0) break;
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    // pid_ stays set here, so the destructor still stops the server.
    if (number.empty()) {
        error = "Xvfb did not report a display";
        return false;
    }
    display_ = ":" + number;
    return true;
}

void XvfbServer::useForThisProcess() const {
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

XvfbServer::~XvfbServer() {
    // Without this guard an object that never started would call kill with -1, which signals every
    // process it may.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status;
    waitpid(pid_, &status, 0);
}
