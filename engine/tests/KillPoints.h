// Kills a writer at every point of a write, for tests of what a player keeps when
// the game is killed in the middle of saving.
//
// A forked child stops itself at its n-th file-changing system call inside SQLite
// (each write, truncation and unlink of the database, its log and its index), and
// the parent kills it with SIGKILL, for n = 1, 2, ... until the child's write runs
// to its end. Nothing in the child gets to clean up: this is the process being
// killed by the system, not a call that fails.
#pragma once

#include <functional>

namespace killpoints {

struct Steps {
    std::function<void()> before;     // in the parent, before each child: the previous state
    std::function<void()> childSetUp; // in the child, not counted (opening the store)
    std::function<void()> childWrite; // in the child, every file change counted
    std::function<void()> after;      // in the parent, after each kill: inspect what is left
};

// The number of kill points tried. No SQLite connection may be open in the parent
// across the call (a connection must not be used on both sides of a fork).
int killAtEveryWrite(const Steps& steps);

} // namespace killpoints
