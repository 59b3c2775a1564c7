// lexora-cli mktrie: builds a lexicon file from any word list, the same way
// the build makes the shipped ones.
#include "Commands.h"

#include "Trie.h"
#include "TrieBuilder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

int runMktrie(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "lexora-cli: mktrie takes a word list and an output file\n");
        return EXIT_USAGE;
    }
    std::vector<std::string> words;
    // An OUT that must not be replaced is a bad argument, like a missing one.
    std::string error = outputPathProblem(args[0], args[1]);
    if (!error.empty()) {
        std::fprintf(stderr, "lexora-cli: %s\n", error.c_str());
        return EXIT_USAGE;
    }
    if (!readWordList(args[0], words, error) || !writeTrieFile(args[1], words, error)) {
        std::fprintf(stderr, "lexora-cli: %s\n", error.c_str());
        return 1;
    }
    std::sort(words.begin(), words.end());
    size_t distinct = size_t(std::unique(words.begin(), words.end()) - words.begin());
    std::error_code ec;
    auto bytes = std::filesystem::file_size(args[1], ec);
    if (ec) {
        std::printf("%s: %zu words, checked\n", args[1].c_str(), distinct);
    } else {
        std::printf("%s: %zu words, %llu nodes (%llu bytes), checked\n", args[1].c_str(), distinct,
                    static_cast<unsigned long long>((bytes - TRIE_HEADER_BYTES) / sizeof(TrieNode)),
                    static_cast<unsigned long long>(bytes));
    }
    return 0;
}

} // namespace

const Command mktrieCommand = {"mktrie", "LIST OUT",
                               "build a lexicon file from a word list (one A-Z word a line, plain or .gz)",
                               runMktrie};
