// The computer player's word-start marks of a lexicon: one bit per node, by its
// index from the root, set when a whole word ends at or below the node without
// passing the separator. Reached from the root by letters alone, a marked node
// spells the start of a word; an unmarked one spells only the inside or the end
// of words, which need a left part, so the search does not follow it.
#pragma once

#include "Trie.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class WordStarts {
  public:
    // Works the marks out: one pass over the lexicon from its last node back.
    explicit WordStarts(const Trie& trie);

    // The marks of `trie`, shared by every computer player of the process that
    // opens the same copy and kept for the games after it: they are worked out
    // once per lexicon (a few milliseconds for the largest) rather than at the
    // set-up of every game.
    static std::shared_ptr<const WordStarts> of(const Trie& trie);

    bool marked(size_t node) const { return (bits[node / 64] >> (node % 64)) & 1; }
    const uint64_t* data() const { return bits.data(); }

  private:
    std::vector<uint64_t> bits;
};
