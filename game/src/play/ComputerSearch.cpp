/*
 * Runs one bot's move search on its own thread, from construction until result() joins it or the
 * destructor stops it early.
 */
#include "play/ComputerSearch.h"

#include "engine/BackgroundWork.h"

namespace {

std::atomic<bool> searchOffFrame{false};

} // namespace

void ComputerSearch::setOffFrame(bool on) {
    searchOffFrame.store(on);
}

bool ComputerSearch::offFrame() {
    return searchOffFrame.load();
}

ComputerSearch::ComputerSearch(Bot& searching) : bot(searching) {
    bot.stopSearchOn(&stop);
    worker = std::thread([this] {
        // Marks the frames while the search runs (the window's frame figures).
        engine::BackgroundWork searching;
        move = bot.getMove();
        done.store(true, std::memory_order_release);
    });
}

// The join comes before the bot lets go of the stop flag, because the running search may still
// read that flag.
ComputerSearch::~ComputerSearch() {
    stop.store(true, std::memory_order_relaxed);
    if (worker.joinable()) worker.join();
    bot.stopSearchOn(nullptr);
}

Move ComputerSearch::result() {
    if (worker.joinable()) worker.join();
    bot.stopSearchOn(nullptr);
    return move;
}
