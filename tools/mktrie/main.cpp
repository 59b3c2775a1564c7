// mktrie LIST OUT: builds a lexicon file from a word list (plain or .gz), checks
// it, and only then puts it in place. The build runs it for the shipped lists.
#include "TrieBuilder.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mktrie LIST OUT\n");
        return 2;
    }
    std::vector<std::string> words;
    std::string error = outputPathProblem(argv[1], argv[2]);
    if (!error.empty()) {
        std::fprintf(stderr, "mktrie: %s\n", error.c_str());
        return 2;
    }
    if (!readWordList(argv[1], words, error) || !writeTrieFile(argv[2], words, error)) {
        std::fprintf(stderr, "mktrie: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
