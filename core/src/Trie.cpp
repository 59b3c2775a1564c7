// Loading the lexicon: the copy in the writable directory is mapped read-only
// (TrieCopy), so the node words are used in place with no parsing.
#include "Trie.h"

#include "TrieCopy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

Trie::Trie(std::string fileName) {
    MappedCopy copy = mapLexiconCopy(fileName);
    // The copy passed structureProblem: it holds its count and the words it promises.
    uint32_t count;
    std::memcpy(&count, copy.start, sizeof count);
    rootNode = static_cast<const TrieNode*>(copy.start) + 1;
    len = (size_t(count) + 1) * 4;
    mapped = copy.size;
    fileIdentity = std::move(copy.identity);
}

Trie::~Trie() {
    if (munmap(const_cast<TrieNode*>(rootNode - 1), mapped) != 0) {
        std::perror("Can't mmunap trie file");
        std::abort();
    }
}
