// The lexicon: a graph of 64-bit nodes read in place from a read-only memory
// mapping of the ".trie" file.
//
// File, every word little-endian:
//   word 0  "LXTR" (0x5254584C), telling this file from the first format, whose
//           word 0 was its node count and which had no format number
//   word 1  the format number, TRIE_FORMAT
//   word 2  N, the number of nodes that follow
//   word 3  the checksum of the nodes (Trie::checksum), so that a copy damaged
//           in a way that leaves it walkable (a block zeroed) is told too
//   then N nodes of two words each, the root first. A node holds:
//   word a  the letters of its children, bit 0 for '#' (which separates the two
//           halves of a split form) and bits 1-26 for 'A'-'Z'; bits 27-31 are 0
//   word b  bits 0-29: how many nodes after this one its first child lies (0
//           when it has none); bit 30, terminal: the letters from the root's
//           child down to here form a stored string; bit 31, starts a word: a
//           whole word ends at or below the node through letters alone (never
//           the separator), so a path of letters from the root to it can still
//           become a word
// The children of a node are consecutive nodes, one per bit of its letters in
// ascending order ('#' sorts before the letters, as in a byte order): the child
// for a letter is the first child plus the number of set bits below the
// letter's. A run of children may serve several parents. Children always lie
// after their parents, so every walk ends.
//
// Each node is aligned on 8 bytes and so always lies in one cache line: a step
// down reads one node, and the letters of all its children with it, which is
// what a first, cold search of a turn waits on. Against the first format (4
// bytes a node, a letter in each, children found by a scan of their run) the
// file holds the same number of nodes and so takes twice the bytes.
//
// Stored strings, for each word c1..cn: the word itself, and for each k in 1..n-1
// c(k+1)..cn '#' ck..c1, which lets the computer player read a word outwards
// from any of its squares.
#pragma once

#include "GameTypes.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little,
              "the lexicon file is read in place as little-endian words");

constexpr uint32_t TRIE_MAGIC = 0x5254584C; // "LXTR"
constexpr uint32_t TRIE_FORMAT = 2;
constexpr size_t TRIE_HEADER_BYTES = 16;

// The bit of a letter byte in a node's children: '#' 0, 'A'-'Z' 1-26, any other
// byte 31, which no node holds.
constexpr std::array<unsigned char, 256> TRIE_LETTER_BITS = [] {
    std::array<unsigned char, 256> bits{};
    bits.fill(31);
    bits['#'] = 0;
    for (int c = 'A'; c <= 'Z'; ++c)
        bits[static_cast<size_t>(c)] = static_cast<unsigned char>(c - 'A' + 1);
    return bits;
}();
constexpr uint32_t TRIE_LETTERS = (1u << 27) - 1;
constexpr uint32_t TRIE_SEPARATOR_BIT = 1u;

// The lowest set bit of x (0 for 0): a loop over a node's children takes them
// in ascending order with it.
inline uint32_t lowestBit(uint32_t x) {
    return x & (0u - x);
}

class TrieNode {
  public:
    static constexpr uint32_t OFFSET = (1u << 30) - 1;
    static constexpr uint32_t TERMINAL = 1u << 30;
    static constexpr uint32_t STARTS_WORD = 1u << 31;

    static uint32_t bitOf(Square c) { return 1u << TRIE_LETTER_BITS[c]; }
    static Square letterOfBit(int bit) { return bit == 0 ? Square('#') : Square('A' + bit - 1); }

    // The letters of the children, as bits (bitOf).
    uint32_t childLetters() const { return letters; }
    bool isTerminal() const { return link & TERMINAL; }
    bool startsWord() const { return link & STARTS_WORD; }

    // The child for the single bit `bit`, which childLetters() holds.
    const TrieNode* childFor(uint32_t bit) const {
        return this + (link & OFFSET) + std::popcount(letters & (bit - 1));
    }
    // Asks the processor to start loading the first of this node's children.
    void prefetchChildren() const { __builtin_prefetch(this + (link & OFFSET)); }
    // Whether prefetchChildren does anything. WebAssembly has no prefetch, and
    // its compiler drops the request only after the loop around it is built: a
    // loop that only asks for children would still run there, for nothing.
#if defined(__wasm__)
    static constexpr bool prefetches = false;
#else
    static constexpr bool prefetches = true;
#endif
    // The child whose letter is c, or none.
    const TrieNode* child(Square c) const {
        const uint32_t bit = bitOf(c);
        return letters & bit ? childFor(bit) : nullptr;
    }

    uint32_t letters;
    uint32_t link;
};

static_assert(sizeof(TrieNode) == 8, "a TrieNode is exactly one node of the file");

class Trie {
  public:
    // Maps the copy of the asset `fileName` (a lexicon base name followed by
    // ".trie") in the writable directory, copying it first when it is missing or
    // not whole; where no copy can be made, the asset itself (see TrieCopy.h).
    // An asset that is missing, unreadable or fails structureProblem is reported
    // on the standard error stream and ends the process: a game cannot go on
    // without its lexicon.
    // Tries of one copy in one process share its mapping (see identity()), so
    // the seats of a game hold its pages once.
    explicit Trie(std::string fileName);

    // Why the bytes of a lexicon file cannot be walked safely, in a few words;
    // empty when they can. Checked: the header (a file of the first format is
    // named as such), the length the node count promises, the checksum, and for every node
    // that its children's letters are letters and that its children lie after
    // it and inside the file. One pass over the nodes, so a damaged or hostile
    // file is refused before any lookup could run off the mapping.
    static std::string structureProblem(std::string_view bytes);
    // Whether the bytes begin with the header of the format this version reads.
    static bool currentFormat(std::string_view bytes);
    // The checksum word of `count` nodes stored from `nodes` (little-endian).
    static uint32_t checksum(const void* nodes, size_t count);
    Trie(const Trie&) = delete;
    Trie& operator=(const Trie&) = delete;

    const TrieNode* root() const { return rootNode; }
    // Names the file mapped (device, inode, size, modification and change times
    // of the copy): two lexicons with the same identity hold the same words,
    // whoever opened them, in this process or another. Empty when the asset is
    // read in place because no copy could be made.
    const std::string& identity() const { return fileIdentity; }

    // Plain lookup of an upper-case word, as a human player's move is checked.
    // Only letters make a word: the split forms (around '#') are stored for the
    // computer player's search and are never words themselves.
    bool contains(std::string_view word) const {
        const TrieNode* n = rootNode;
        for (char c : word)
            if (c < 'A' || c > 'Z' || !(n = n->child(static_cast<Square>(c)))) return false;
        return n != rootNode && n->isTerminal();
    }

    // Bytes of the lexicon: the header and N nodes.
    size_t length() const { return len; }
    size_t nodeCount() const { return (len - TRIE_HEADER_BYTES) / sizeof(TrieNode); }

  private:
    const TrieNode* rootNode;
    size_t len;
    std::shared_ptr<const void> mapping; // the whole copy, unmapped with its last Trie
    std::string fileIdentity;
};
