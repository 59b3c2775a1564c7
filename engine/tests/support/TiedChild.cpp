/*
 * Starts a program with fork and execve and tells the caller at once whether the exec worked. The
 * argument and environment arrays are built before the fork; the child then applies the redirects
 * and execs. Meanwhile the parent blocks on a close-on-exec pipe, where an int is the errno of a
 * failed step and end of file means the exec went through. After a 0 return, reaping the child is
 * the caller's job.
 */
#include "TiedChild.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers reach into the strings themselves, so `texts` must stay alive and unchanged while
// they are used. The closing null is the end mark execve needs.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (auto& t : texts)
        p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

} // namespace

int spawnTiedChild(pid_t& pid, const std::vector<std::string>& argv, const std::vector<std::string>* envp,
                   const std::vector<ChildRedirect>& redirects) {
    if (argv.empty()) return EINVAL;
    std::vector<std::string> args = argv;
    std::vector<std::string> env = envp ? *envp : std::vector<std::string>{};
    std::vector<char*> argp = pointersTo(args);
    std::vector<char*> envpp = pointersTo(env);
    char* const* environment = envp ? envpp.data() : environ;
    // The child reports a failed exec through this pipe (closed on a good exec).
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno;
    pid_t parent = getpid();
    pid_t child = fork();
    if (child < 0) {
        int e = errno;
        close(report[0]);
        close(report[1]);
        return e;
    }
    if (child == 0) {
        // The signal is only sent for a parent that dies after this call, so the next line
        // compares parent pids to catch one that died earlier.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127); // the test is already gone
        for (const ChildRedirect& r : redirects) {
            int fd = r.fromFd >= 0 ? r.fromFd : open(r.path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd < 0 || dup2(fd, r.fd) < 0) {
                int e = errno;
                (void)!write(report[1], &e, sizeof e);
                _exit(127);
            }
            // A caller's fromFd stays open, since a later redirect may name it too.
            if (fd != r.fd && r.fromFd < 0) close(fd);
        }
        execve(argp[0], argp.data(), environment);
        int e = errno;
        (void)!write(report[1], &e, sizeof e);
        _exit(127);
    }
    // While the parent held this end open, the read below would never see end of file.
    close(report[1]);
    int childError = 0;
    ssize_t n;
    do
        n = read(report[0], &childError, sizeof childError);
    while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof childError)) {
        waitpid(child, nullptr, 0);
        pid = -1;
        return childError;
    }
    pid = child;
    return 0;
}
