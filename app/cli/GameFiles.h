// The shipped files a command needs, checked up front: the game code ends the
// process on a missing lexicon, which is right for a game but not for a tool.
// Each check prints its one-line reason ("lexora-cli: ...") when it fails.
#pragma once

#include <string>

// Loads "<lexicon>.bag" and "<layout>.layout" into the rule tables.
bool loadRulesFor(const std::string& lexicon, const std::string& layout);
// The lexicon's ".trie" asset exists and passes the structure check (where its
// copy cannot be written, the game reads the asset in place).
bool lexiconAvailable(const std::string& trieFile);
// LEXORA_HOME, when set, names a directory or a path still to be made, not a file:
// the same check as "saved --home DIR". A usage error, as the option's would be.
bool homeUsable();
// The lexicon check and moves take without --lexicon: the set-up's, as play takes
// it (in a fresh home, the one a first start picks for the desktop's language).
// A home that homeUsable refuses is not opened for it.
std::string setUpLexicon();
