// The lexicon file (".trie"): once the structure check accepts the bytes, every
// walk a lookup or the computer player's search can make stays inside them.
// Children lie after their parents, so every walk ends; runs may be shared, so
// the number of paths is bounded by a budget.
#include "FuzzTarget.h"

#include "Trie.h"
#include "engine/Assert.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every path from `node` down to `depth` letters, as long as the budget lasts.
void walk(const TrieNode* node, int depth, long& budget) {
    for (uint32_t rest = node->childLetters(); rest && budget > 0; rest &= rest - 1) {
        --budget;
        const uint32_t bit = lowestBit(rest);
        const TrieNode* n = node->childFor(bit);
        // child() finds a letter's node as the loop does.
        LEXORA_ASSERT(node->child(TrieNode::letterOfBit(std::countr_zero(bit))) == n);
        if (depth > 0) walk(n, depth - 1, budget);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The checksum put right, so that the fuzzer reaches the structure checks.
    std::string fixed(reinterpret_cast<const char*>(data), size);
    if (size >= TRIE_HEADER_BYTES) {
        uint32_t nodes;
        std::memcpy(&nodes, fixed.data() + 8, 4);
        if ((size - TRIE_HEADER_BYTES) / sizeof(TrieNode) >= nodes) {
            const uint32_t sum = Trie::checksum(fixed.data() + TRIE_HEADER_BYTES, nodes);
            std::memcpy(fixed.data() + 12, &sum, 4);
        }
    }
    data = reinterpret_cast<const uint8_t*>(fixed.data());
    std::string_view bytes(fixed);
    if (!Trie::structureProblem(bytes).empty()) return 0;
    // Exactly the checked bytes, aligned as a mapping is: ASan reports any read past them.
    uint32_t count;
    std::memcpy(&count, data + 8, 4);
    std::vector<uint64_t> words(TRIE_HEADER_BYTES / 8 + size_t(count));
    std::memcpy(words.data(), data, words.size() * 8);
    const TrieNode* root = reinterpret_cast<const TrieNode*>(words.data() + TRIE_HEADER_BYTES / 8);
    long budget = 200000;
    walk(root, 16, budget);
    for (Square c = 0;; ++c) {
        root->child(c);
        if (c == 255) break;
    }
    return 0;
}
