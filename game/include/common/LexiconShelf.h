// Where each lexicon stands on this device, for the set-up screen: whether a
// game can open it now, and what to tell the person when it cannot. The desktop
// ships every lexicon with the game, so there every lexicon is in place and
// nothing asks anything of the network. The browser build fetches a lexicon only
// when a game may need it: its page makes the shelf fetch on demand at the start
// and reports how each lexicon stands as that changes.
#pragma once

#include <functional>
#include <string>

class LexiconShelf {
  public:
    enum class State {
        InPlace,     // its files are in the game's assets: a game can open it now
        Kept,        // the browser keeps a copy: it comes in a moment, even offline
        NotFetched,  // never fetched on this device: it needs the network
        Fetching,    // on its way over the network
        Unreachable, // the last fetch failed (no network, or the server did not answer)
    };

    // From now on a lexicon is in place only once reported so; `fetch` asks for
    // one (by its file's base name, "en_csw12").
    static void fetchOnDemand(std::function<void(const std::string&)> fetch);
    // Back to the desktop's shelf, where everything is in place (for tests).
    static void reset();
    static void report(const std::string& lexicon, State state);
    static State state(const std::string& lexicon);
    // True when the lexicon can only come over the network: what the set-up marks.
    static bool needsNetwork(const std::string& lexicon);
    // Asks for a lexicon not in place (nothing when it is, or one is on its way).
    static void fetch(const std::string& lexicon);
};
