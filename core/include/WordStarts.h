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
#include <string>
#include <vector>

class WordStarts {
  public:
    // Works the marks out: one pass over the lexicon from its last node back.
    explicit WordStarts(const Trie& trie);

    // The marks of `trie`, opened from `fileName`: shared by every computer
    // player of the process that opens the same copy and kept for the games
    // after it. They are worked out once per lexicon copy (a few milliseconds for
    // the largest) and stored beside it in the writable directory
    // ("<fileName>.starts", with the copy's identity and a checksum), so that
    // the next process reads them instead; marks that do not belong to the copy,
    // or fail their checksum, are worked out again.
    static std::shared_ptr<const WordStarts> of(const Trie& trie, const std::string& fileName);
    // The marks stored beside the copy of `fileName`, when they are whole and
    // belong to `trie`'s copy; none otherwise.
    static std::shared_ptr<const WordStarts> stored(const Trie& trie, const std::string& fileName);

    bool marked(size_t node) const { return (bits[node / 64] >> (node % 64)) & 1; }
    const uint64_t* data() const { return bits.data(); }
    bool operator==(const WordStarts& other) const { return bits == other.bits; }

  private:
    WordStarts() = default;
    void write(const std::string& directory, const std::string& name, const std::string& identity) const;

    std::vector<uint64_t> bits;
};
