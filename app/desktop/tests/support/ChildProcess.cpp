/*
 * Starts programs through spawnTiedChild and turns the way they end into one number. A
 * ChildProcess holds the pid and, once running() has reaped the child, its status. kill() and
 * wait() both go through running(), so a signal is sent only while the pid still belongs to the
 * child. runToEnd() instead blocks until the program ends, then reads its two streams back from
 * temporary files.
 */
#include "ChildProcess.h"

#include "TiedChild.h"
#include "XSession.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// An exit code stays as it is and a signal becomes its negative, so the two cannot be confused:
// exit(3) gives 3, SIGKILL gives -9.
int statusOf(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        // Changed names are dropped here and added below, so the old value never stands beside the
        // new one.
        if (!changes.count(name)) env.push_back(entry);
    }
    for (auto& [name, value] : changes)
        if (!value.empty()) env.push_back(name + "=" + value);
    return env;
}

ChildProcess::~ChildProcess() {
    if (running()) {
        kill(SIGKILL);
        wait(10);
    }
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         const std::string& errorLog, std::string& error) {
    int rc = spawnTiedChild(pid_, argv, &environment, {{1, "/dev/null"}, {2, errorLog}});
    // A status left from an earlier program would make running() report the new one as ended.
    status_.reset();
    if (rc != 0) {
        pid_ = -1;
        error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return false;
    }
    return true;
}

bool ChildProcess::running() {
    if (pid_ <= 0 || status_) return false;
    int raw;
    // WNOHANG makes this a poll. A child can be reaped only once, so the status is kept for later
    // calls.
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = statusOf(raw);
        return false;
    }
    return true;
}

void ChildProcess::kill(int signal) {
    if (running()) ::kill(pid_, signal);
}

std::optional<int> ChildProcess::wait(double seconds) {
    auto start = std::chrono::steady_clock::now();
    while (running()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
            return std::nullopt;
        pause(0.02);
    }
    return status_;
}

RunResult runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    RunResult result;
    char outName[] = "/tmp/lexora-e2e-out-XXXXXX", errName[] = "/tmp/lexora-e2e-err-XXXXXX";
    int out = mkstemp(outName), err = mkstemp(errName);
    if (out < 0 || err < 0) return result;
    pid_t pid;
    // Files take the output, so a program that prints a lot cannot block on a full pipe during
    // waitpid.
    int rc = spawnTiedChild(pid, argv, &environment, {{1, "", out}, {2, "", err}});
    close(out);
    close(err);
    if (rc == 0) {
        int raw;
        waitpid(pid, &raw, 0);
        result.status = statusOf(raw);
    } else {
        result.errors = "cannot start " + argv[0] + ": " + std::strerror(rc);
    }
    result.output = readAll(outName);
    result.errors += readAll(errName);
    unlink(outName);
    unlink(errName);
    return result;
}
