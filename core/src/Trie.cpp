// Loading the lexicon: the copy in the writable directory is mapped read-only
// (TrieCopy), so the nodes are used in place with no parsing.
#include "Trie.h"

#include "TrieCopy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

Trie::Trie(std::string fileName) {
    MappedCopy copy = mapLexiconCopy(fileName);
    // The copy passed structureProblem: it holds its header and the nodes it promises.
    uint32_t count;
    std::memcpy(&count, static_cast<const char*>(copy.start) + 8, sizeof count);
    rootNode = reinterpret_cast<const TrieNode*>(static_cast<const char*>(copy.start) + TRIE_HEADER_BYTES);
    len = TRIE_HEADER_BYTES + size_t(count) * sizeof(TrieNode);
    mapped = copy.size;
    fileIdentity = std::move(copy.identity);
}

Trie::~Trie() {
    if (munmap(const_cast<char*>(reinterpret_cast<const char*>(rootNode) - TRIE_HEADER_BYTES), mapped) != 0) {
        std::perror("Can't mmunap trie file");
        std::abort();
    }
}
