// A computer player's search on a worker thread, so that a long turn (a rack
// with two blanks) never holds a frame. The worker only calls the bot's
// getMove, which reads the bot's own copy of the board, its rack and its
// mapped lexicon; nothing of the screen is touched off the main thread, and
// the main thread leaves the bot alone until the search has finished. The game
// screen asks finished() on each frame and plays result() on the main thread.
//
// Destroying a search under way stops it and waits for the worker: the bot
// checks a flag at every anchor, so the wait is a fraction of a turn.
#pragma once

#include "Bot.h"
#include "GameTypes.h"

#include <atomic>
#include <thread>

class ComputerSearch {
  public:
    // Whether the game screen searches on a worker thread. Off by default, so
    // that the headless back end and the terminal tool play in one thread as
    // they always have; the program with a window turns it on, and so do the
    // tests of the worker.
    static void setOffFrame(bool on);
    static bool offFrame();

    // Starts the bot's getMove on a new thread.
    explicit ComputerSearch(Bot& bot);
    ~ComputerSearch();
    ComputerSearch(const ComputerSearch&) = delete;
    ComputerSearch& operator=(const ComputerSearch&) = delete;

    bool finished() const { return done.load(std::memory_order_acquire); }
    // The move found, once finished() (waits for the worker otherwise).
    Move result();

  private:
    Bot& bot;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    Move move;
    std::thread worker;
};
