#include "engine/BackgroundWork.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<uint64_t> started{0};
std::atomic<int> running{0};

} // namespace

BackgroundWork::BackgroundWork() {
    // Counted as running before it counts as started, so that a frame that sees
    // the start also sees it run.
    running.fetch_add(1);
    started.fetch_add(1);
}

BackgroundWork::~BackgroundWork() {
    running.fetch_sub(1);
}

BackgroundWork::Mark BackgroundWork::mark() {
    const uint64_t count = started.load();
    return {count, running.load() > 0};
}

bool BackgroundWork::ranSince(Mark since) {
    return since.running || running.load() > 0 || started.load() != since.started;
}

} // namespace engine
