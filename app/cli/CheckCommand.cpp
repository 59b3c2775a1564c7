// lexora-cli check: looks words up in a shipped lexicon exactly as a human
// player's move is checked, one verdict a line.
#include "Commands.h"

#include "ArgParser.h"
#include "Constants.h"
#include "GameFiles.h"
#include "LexiconRows.h"
#include "Trie.h"

#include <cstdio>
#include <string>

namespace {

// The status is 0 when every word is valid and 1 when one is not; an invalid word does not stop
// the loop, so each word gets its line.
int runCheck(const std::vector<std::string>& args) {
    ArgParser parser(args, {"--lexicon"});
    if (parser.failed(true)) return EXIT_USAGE;
    std::optional<std::string> lexiconChoice =
        parser.choice("--lexicon", DICTIONNARY_FILES, setUpLexicon(), "lexicon");
    if (!lexiconChoice) return EXIT_USAGE;
    const std::string& lexicon = *lexiconChoice;
    if (parser.positionals().empty()) {
        std::fprintf(stderr, "lexora-cli: check needs at least one word\n");
        return EXIT_USAGE;
    }
    // This has to come before the lexicon is opened: with an unusable LEXORA_HOME, setUpLexicon()
    // has merely answered with the first name of the table.
    if (!homeUsable()) return EXIT_USAGE;
    std::string fileName = lexicon + ".trie";
    if (!lexiconAvailable(fileName)) return 1;

    Trie trie(fileName);
    bool allValid = true;
    // The word is a copy, since it is changed below and the parser's list is const.
    for (std::string word : parser.positionals()) {
        for (char& c : word)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        // The trie sees, and the output shows, the upper-case form: "chat" becomes "CHAT". Bytes
        // outside a-z are passed on unchanged.
        bool valid = trie.contains(word);
        allValid = allValid && valid;
        std::printf("%s %s\n", word.c_str(), valid ? "valid" : "invalid");
    }
    return allValid ? 0 : 1;
}

} // namespace

const Command checkCommand = {"check", "[--lexicon " LEXORA_LEXICON_NAMES "] WORD...",
                              "say whether each word is in the lexicon (default: the set-up's, as play)",
                              runCheck};
