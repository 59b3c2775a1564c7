// Working out the word-start marks. A node is marked when it is terminal or a
// letter child of it is marked; its children are the run from its first child to
// the end of that run, and runs are shared (a run starting inside another is the
// tail of it). So alongside each node's mark the pass keeps the "tail" bit: some
// letter node from this one to the end of its run is marked. A node's mark is
// then its terminal bit or the tail bit of its first child, and its tail bit its
// own mark (for a letter) or the tail bit of the next word: one step per node.
#include "WordStarts.h"

#include <map>
#include <string>
#include <utility>

WordStarts::WordStarts(const Trie& trie) {
    const TrieNode* root = trie.root();
    const size_t nodes = trie.length() / sizeof(TrieNode) - 1;
    bits.assign(nodes / 64 + 1, 0);
    // Bit `nodes` of the tail bits stands for "no child": never set. Nothing
    // here branches on the nodes (such branches would mostly be guessed wrong),
    // and the tail bits, read in random order, are bits rather than bytes so
    // that they stay in the processor's cache.
    std::vector<uint64_t> tail(nodes / 64 + 1, 0);
    // The shipped lexicons place children after their parents, so the first pass
    // from the last node back settles everything; a file with backward offsets
    // gets further passes until nothing changes (the marks only ever grow).
    bool backwards = false;
    bool changed = true;
    for (int pass = 0; changed && (pass == 0 || backwards); ++pass) {
        changed = false;
        uint64_t next = 0; // the tail bit of node i + 1
        for (size_t i = nodes; i-- > 0;) {
            const TrieNode& n = root[i];
            const TrieNode* c = n.firstChild();
            const size_t child = c ? static_cast<size_t>(c - root) : nodes;
            backwards = backwards || child <= i;
            const size_t t = child < nodes ? child : nodes;
            const uint64_t was = (bits[i / 64] >> (i % 64)) & 1;
            const uint64_t m = was | uint64_t(n.isTerminal() && i != 0) | ((tail[t / 64] >> (t % 64)) & 1);
            changed = changed || m != was;
            bits[i / 64] |= m << (i % 64);
            next = (m & uint64_t(n.letter() != '#')) | (next & uint64_t(!n.isLastSibling()));
            tail[i / 64] |= next << (i % 64);
        }
    }
}

std::shared_ptr<const WordStarts> WordStarts::of(const Trie& trie) {
    // One entry per copy, by its identity (the same file holds the same words);
    // a copy made again replaces the entry of its name.
    static std::map<std::string, std::shared_ptr<const WordStarts>> known;
    const std::string& identity = trie.identity();
    if (identity.empty()) return std::make_shared<const WordStarts>(trie);
    auto it = known.find(identity);
    if (it != known.end()) return it->second;
    auto made = std::make_shared<const WordStarts>(trie);
    known[identity] = made;
    return made;
}
