/*
 * Runs each job in a forked child that sends its text back through its own pipe. The parent starts
 * them all, drains the pipes in worker order and only then waits for the children, since one
 * blocked on a full pipe could not exit. A single failed start or abnormal exit discards all the
 * texts.
 */
#include "engine/WorkerProcesses.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// write() may take only part of the text or be interrupted by a signal, hence the loop.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[1 << 16];
    while (true) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace

std::optional<std::vector<std::string>> runInWorkerProcesses(int jobs,
                                                             const std::function<std::string(int)>& work) {
    std::fflush(nullptr); // nothing buffered is written twice by the children
    std::vector<pid_t> children;
    std::vector<int> pipes;
    bool started = true;
    for (int i = 0; i < jobs; ++i) {
        int ends[2];
        if (pipe(ends) != 0) {
            started = false;
            break;
        }
        pid_t child = fork();
        if (child < 0) {
            close(ends[0]);
            close(ends[1]);
            started = false;
            break;
        }
        if (child == 0) {
            close(ends[0]);
            // If these inherited read ends stayed open, an earlier worker would not notice that
            // its reader is gone.
            for (int earlier : pipes)
                close(earlier);
            const bool sent = writeAll(ends[1], work(i));
            close(ends[1]);
            std::fflush(nullptr);
            // _exit skips the exit handlers and static destructors inherited from the parent, so
            // buffered output is flushed by hand first.
            _exit(sent ? 0 : 1);
        }
        // While the parent holds a write end, readAll() would never see the end of the text.
        close(ends[1]);
        children.push_back(child);
        pipes.push_back(ends[0]);
    }
    // Read in order: a child whose pipe is full waits for its turn.
    std::vector<std::string> texts;
    for (int fd : pipes) {
        texts.push_back(readAll(fd));
        close(fd);
    }
    // Workers begun before a failed start are still drained and reaped.
    bool sound = started;
    for (pid_t child : children) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) sound = false;
    }
    if (!sound) return std::nullopt;
    return texts;
}

} // namespace engine
