// Programs the end-to-end test starts: the game in the background (killed or
// waited for), and lexora-cli run to the end with its output kept.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// The environment of the test with these variables set (an empty value unsets one).
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes);

class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess(); // kills a program still running

    // Starts `argv` with `environment`, its standard error sent to `errorLog`.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& errorLog, std::string& error);
    bool running();
    void kill(int signal);
    // The exit status once it ended within `seconds` (a hang guard); -signal when
    // a signal ended it; none if it is still running.
    std::optional<int> wait(double seconds);
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct RunResult {
    int status = -1;
    std::string output, errors;
};

// Runs a program to its end and keeps what it printed.
RunResult runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
