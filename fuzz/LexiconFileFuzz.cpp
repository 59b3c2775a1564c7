// The lexicon file (".trie"): once the structure check accepts the bytes, every
// walk a lookup or the computer player's search can make stays inside them. The
// graph may hold cycles (a run may be shared), so the walk is bounded by depth.
#include "FuzzTarget.h"

#include "Trie.h"
#include "engine/Assert.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Every path from `node` down to `depth` letters, as long as the budget lasts.
void walk(const TrieNode* node, int depth, long& budget) {
    for (const TrieNode* n = node->firstChild(); n && budget > 0; n = n->nextSibling()) {
        --budget;
        // child() scans the same run the loop does; it must find the node again.
        LEXORA_ASSERT(node->child(n->letter()) != nullptr);
        if (depth > 0) walk(n, depth - 1, budget);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!Trie::structureProblem(bytes).empty()) return 0;
    // Exactly the checked bytes, aligned as a mapping is: ASan reports any read past them.
    uint32_t count;
    std::memcpy(&count, data, 4);
    std::vector<uint32_t> words(size_t(count) + 1);
    std::memcpy(words.data(), data, words.size() * 4);
    const TrieNode* root = reinterpret_cast<const TrieNode*>(words.data()) + 1;
    long budget = 200000;
    walk(root, 16, budget);
    for (Square c = 0;; ++c) {
        root->child(c);
        if (c == 255) break;
    }
    return 0;
}
