#include "DesktopOpener.h"

#include "engine/Log.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* logTag = "JNIHelper";

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The search happens here, before forking: between fork and exec only calls
// that are safe in a copy of a threaded process may run, and searching the
// path is not one of them.
std::string resolveProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return isExecutableFile(name) ? name : std::string();
    const char* searchPath = std::getenv("PATH");
    std::string dirs = searchPath && *searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (isExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

// Runs in the detached grandchild: a session of its own, so that a Ctrl-C meant
// for the game does not also close the browser; no signals blocked; none of the
// game's open files (its settings database above all) handed on.
[[noreturn]] void execOpener(const char* path, char* const argv[]) {
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::close_range(3, ~0U, 0);
    ::execv(path, argv);
    ::_exit(127);
}

// The last link's outcome: the read end of the watcher's pipe while the status is awaited.
int statusPipe = -1;
DesktopOpener::Outcome outcome = DesktopOpener::Outcome::Opened;

void forgetStatusPipe() {
    if (statusPipe >= 0) ::close(statusPipe);
    statusPipe = -1;
}

bool refuse() {
    forgetStatusPipe();
    outcome = DesktopOpener::Outcome::Failed;
    return false;
}

// Runs in the detached watcher: starts the opener, waits for it and writes one
// byte, 0 for success, 1 for anything else, into the pipe on fd `out`. Only
// calls that are safe in a copy of a threaded process.
[[noreturn]] void watchOpener(int out, const char* path, char* const argv[]) {
    pid_t opener = ::fork();
    if (opener == 0) execOpener(path, argv);
    unsigned char failed = 1;
    int status = 0;
    if (opener > 0) {
        while (::waitpid(opener, &status, 0) < 0 && errno == EINTR) {
        }
        failed = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
    }
    ssize_t written = ::write(out, &failed, 1);
    (void)written;
    ::_exit(0);
}

} // namespace

DesktopOpener::Outcome DesktopOpener::lastOutcome() {
    if (statusPipe < 0) return outcome;
    unsigned char failed = 0;
    ssize_t n = ::read(statusPipe, &failed, 1);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return Outcome::Pending;
    // A byte, or the end without one (the watcher died): the opener is done.
    outcome = n == 1 && failed ? Outcome::Failed : Outcome::Opened;
    forgetStatusPipe();
    return outcome;
}

std::string DesktopOpener::program() {
    const char* configured = std::getenv("LEXORA_OPENER");
    return configured && *configured ? configured : "xdg-open";
}

bool DesktopOpener::open(const std::string& link) {
    if (link.empty()) {
        engine::log(logTag, "No link to open");
        return refuse();
    }
    // The opener would take a leading '-' as an option of its own (or pass it
    // on to the browser as one), so such a link is not a link.
    if (link.front() == '-') {
        engine::log(logTag, "Refused to open a link that starts with '-': %s", link.c_str());
        return refuse();
    }
    std::string name = program();
    std::string path = resolveProgram(name);
    if (path.empty()) {
        engine::log(logTag, "Cannot open %s: the opener %s was not found", link.c_str(), name.c_str());
        return refuse();
    }
    std::string argument = link;
    char* argv[] = {name.data(), argument.data(), nullptr};

    forgetStatusPipe();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        engine::log(logTag, "Cannot open %s: pipe failed: %s", link.c_str(), std::strerror(errno));
        return refuse();
    }
    // Fork twice: the middle process exits at once and is reaped here, so the
    // watcher (and the opener under it) is adopted by the system and the game
    // never waits for it nor leaves a zombie behind.
    pid_t middle = ::fork();
    if (middle < 0) {
        engine::log(logTag, "Cannot open %s: fork failed: %s", link.c_str(), std::strerror(errno));
        ::close(fds[0]);
        ::close(fds[1]);
        return refuse();
    }
    if (middle == 0) {
        pid_t watcher = ::fork();
        if (watcher == 0) {
            // The watcher keeps only the pipe's write end (as fd 3), none of the game's files.
            ::dup2(fds[1], 3);
            ::close_range(4, ~0U, 0);
            watchOpener(3, path.c_str(), argv);
        }
        ::_exit(watcher < 0 ? 1 : 0);
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    statusPipe = fds[0];
    outcome = Outcome::Pending;
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        engine::log(logTag, "Cannot open %s: the opener could not be started", link.c_str());
        return refuse();
    }
    return true;
}
