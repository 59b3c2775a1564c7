/*
 * Swaps SQLite's file-changing system calls for wrappers that count each call and stop the process
 * at a chosen count. The parent forks a fresh child for each count, waits until it stops or ends,
 * and kills it if it stopped. The swap happens after the fork, so the parent's own SQLite keeps
 * its original calls.
 */
#include "KillPoints.h"

#include <sqlite3.h>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace killpoints {

namespace {

using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using TruncateFn = int (*)(int, off_t);
using UnlinkFn = int (*)(const char*);

// Lives in the child only: the parent never installs the interception.
struct Counter {
    bool armed = false;
    // Zero at the start of each child, since fork copies the parent's counter and the parent never
    // counts.
    int calls = 0;
    int stopAt = 0;
    PwriteFn pwrite = nullptr, pwrite64 = nullptr;
    WriteFn write = nullptr;
    TruncateFn ftruncate = nullptr;
    UnlinkFn unlink = nullptr;

    void reached() {
        // Runs before the real call: with stopAt 3 the child stops with two counted calls done and
        // the third not yet made. While unarmed, the && also skips the increment.
        if (armed && ++calls == stopAt) ::raise(SIGSTOP);
    }
} counter;

ssize_t stoppingPwrite(int fd, const void* buf, size_t n, off_t off) {
    counter.reached();
    return counter.pwrite(fd, buf, n, off);
}
ssize_t stoppingPwrite64(int fd, const void* buf, size_t n, off_t off) {
    counter.reached();
    return counter.pwrite64(fd, buf, n, off);
}
ssize_t stoppingWrite(int fd, const void* buf, size_t n) {
    counter.reached();
    return counter.write(fd, buf, n);
}
int stoppingFtruncate(int fd, off_t size) {
    counter.reached();
    return counter.ftruncate(fd, size);
}
int stoppingUnlink(const char* path) {
    counter.reached();
    return counter.unlink(path);
}

template <typename Fn> void intercept(sqlite3_vfs* vfs, const char* name, Fn& original, Fn replacement) {
    // The original is saved first because the wrapper calls through it. A name the VFS does not
    // know gives null and gets no wrapper.
    original = reinterpret_cast<Fn>(vfs->xGetSystemCall(vfs, name));
    if (original) vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(replacement));
}

[[noreturn]] void runChild(const Steps& steps, int stopAt) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    intercept(vfs, "pwrite", counter.pwrite, stoppingPwrite);
    intercept(vfs, "pwrite64", counter.pwrite64, stoppingPwrite64);
    intercept(vfs, "write", counter.write, stoppingWrite);
    intercept(vfs, "ftruncate", counter.ftruncate, stoppingFtruncate);
    intercept(vfs, "unlink", counter.unlink, stoppingUnlink);
    counter.stopAt = stopAt;
    if (steps.childSetUp) steps.childSetUp();
    counter.armed = true;
    steps.childWrite();
    ::_exit(0);
}

} // namespace

int killAtEveryWrite(const Steps& steps) {
    for (int stopAt = 1;; ++stopAt) {
        if (steps.before) steps.before();
        pid_t child = ::fork();
        if (child < 0) return stopAt - 1;
        if (child == 0) runChild(steps, stopAt);
        // WUNTRACED makes waitpid return for a stopped child too; without it the parent would wait
        // forever.
        int status = 0;
        ::waitpid(child, &status, WUNTRACED);
        // A child making 4 counted calls never reaches stopAt 5, so the result is 4.
        if (!WIFSTOPPED(status)) return stopAt - 1; // ran to its end: every point is tried
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        if (steps.after) steps.after();
    }
}

} // namespace killpoints
