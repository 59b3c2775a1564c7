// lexora-cli check: looks words up in a shipped lexicon exactly as a human
// player's move is checked, one verdict a line.
#include "Commands.h"

#include "ArgParser.h"
#include "Constants.h"
#include "Trie.h"
#include "engine/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string lexiconNames() {
    std::string names;
    for (int i = 0; DICTIONNARY_FILES[i][0]; ++i) names += std::string(i ? ", " : "") + DICTIONNARY_FILES[i];
    return names;
}

int runCheck(const std::vector<std::string>& args) {
    ArgParser parser(args, {"--lexicon"});
    if (!parser.ok()) {
        std::fprintf(stderr, "lexora-cli: %s\n", parser.error().c_str());
        return EXIT_USAGE;
    }
    std::string lexicon = parser.value("--lexicon").value_or("us_owl2");
    if (tableIndex(DICTIONNARY_FILES, lexicon.c_str()) < 0) {
        std::fprintf(stderr, "lexora-cli: unknown lexicon %s (the lexicons are %s)\n", lexicon.c_str(),
                     lexiconNames().c_str());
        return EXIT_USAGE;
    }
    if (parser.positionals().empty()) {
        std::fprintf(stderr, "lexora-cli: check needs at least one word\n");
        return EXIT_USAGE;
    }
    // Trie ends the process when it cannot load, as a game must; here a missing
    // build product or an unwritable home deserves a plain message instead.
    std::string fileName = lexicon + ".trie";
    if (engine::fullPathForAsset(fileName).empty()) {
        std::fprintf(stderr, "lexora-cli: lexicon file %s not found in %s\n", fileName.c_str(),
                     engine::assetRoot().c_str());
        return 1;
    }
    std::string home = engine::writablePath();
    if (access(home.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "lexora-cli: the writable directory %s cannot take the lexicon's copy: %s\n",
                     home.c_str(), std::strerror(errno));
        return 1;
    }

    Trie trie(fileName);
    bool allValid = true;
    for (std::string word : parser.positionals()) {
        for (char& c : word)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        bool valid = trie.contains(word);
        allValid = allValid && valid;
        std::printf("%s %s\n", word.c_str(), valid ? "valid" : "invalid");
    }
    return allValid ? 0 : 1;
}

} // namespace

const Command checkCommand = {"check", "[--lexicon fr_ods6|us_owl2|en_csw12] WORD...",
                              "say whether each word is in the lexicon (default us_owl2)", runCheck};
