// Starting a helper program (a virtual X server, the game under test) from a
// test so that it can never outlive the test: the child asks the kernel for
// SIGKILL when its parent dies, so a test that aborts, crashes or is stopped by
// the test runner's time limit leaves no server or game running behind it.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct ChildRedirect {
    int fd;           // 1 or 2 (or any descriptor the child should have)
    std::string path; // opened for writing (created, appended) when fromFd < 0
    int fromFd = -1;  // else this open descriptor is duplicated onto fd
};

// Starts `argv[0]` (a path) with `argv` and `envp` (nullptr: this process's
// environment). Returns 0 and sets `pid`, or the errno of what failed (the
// child, if any, already reaped; `pid` then -1). All
// memory the child needs is prepared before the fork, so this is safe to call
// from a process with other threads.
int spawnTiedChild(pid_t& pid, const std::vector<std::string>& argv, const std::vector<std::string>* envp,
                   const std::vector<ChildRedirect>& redirects);
