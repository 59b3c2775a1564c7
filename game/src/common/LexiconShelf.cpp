/*
 * Keeps one process-wide table of lexicon states, filled by report(), beside the call-back that
 * fetches a lexicon; while no call-back is set, state() answers InPlace whatever was reported.
 */
#include "common/LexiconShelf.h"

#include <map>

namespace {

struct Shelf {
    std::function<void(const std::string&)> fetch; // none: every lexicon is in place
    std::map<std::string, LexiconShelf::State> states;
};

// Never deleted, so a call made during static destruction still finds it.
Shelf& shelf() {
    static Shelf* theShelf = new Shelf;
    return *theShelf;
}

} // namespace

void LexiconShelf::fetchOnDemand(std::function<void(const std::string&)> fetch) {
    shelf().fetch = std::move(fetch);
}

void LexiconShelf::reset() {
    shelf().fetch = nullptr;
    shelf().states.clear();
}

void LexiconShelf::report(const std::string& lexicon, State state) {
    shelf().states[lexicon] = state;
}

LexiconShelf::State LexiconShelf::state(const std::string& lexicon) {
    if (!shelf().fetch) return State::InPlace;
    auto it = shelf().states.find(lexicon);
    return it == shelf().states.end() ? State::NotFetched : it->second;
}

bool LexiconShelf::needsNetwork(const std::string& lexicon) {
    const State s = state(lexicon);
    return s == State::NotFetched || s == State::Fetching || s == State::Unreachable;
}

void LexiconShelf::fetch(const std::string& lexicon) {
    const State s = state(lexicon);
    // Other states go on, so an Unreachable lexicon can be tried again. With no call-back set,
    // state() has answered InPlace, so the empty function is not called.
    if (s == State::InPlace || s == State::Fetching) return;
    shelf().fetch(lexicon);
}
