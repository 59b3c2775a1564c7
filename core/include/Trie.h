// The lexicon: a graph of 32-bit node words read in place from a read-only
// memory mapping of the ".trie" file.
//
// File: word 0 is N, the number of node words that follow; word 1 is the root;
// every word is little-endian. A node word holds, from bit 0:
//   0-7   letter (an unsigned byte; '#' separates the two halves of a split form)
//   8-29  offset of the first child in node words, signed 22-bit; 0 = no children
//   30    terminal: the letters from the root's child down to here form a stored string
//   31    last sibling: the end of this run of children
// The children of a node are consecutive words in ascending letter order, and a
// run may be shared by several parents.
//
// Stored strings, for each word c1..cn: the word itself, and for each k in 1..n-1
// c(k+1)..cn '#' ck..c1, which lets the computer player read a word outwards
// from any of its squares.
#pragma once

#include "GameTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little,
              "the lexicon file is read in place as little-endian words");

class TrieNode {
  public:
    Square letter() const { return Square(word & 0xFF); }
    bool isTerminal() const { return (word >> 30) & 1; }
    bool isLastSibling() const { return word >> 31; }

    const TrieNode* firstChild() const {
        // Bits 8-29 moved to the top and shifted back down, which sign-extends them.
        int32_t offset = static_cast<int32_t>(word << 2) >> 10;
        return offset ? this + offset : nullptr;
    }

    const TrieNode* nextSibling() const { return isLastSibling() ? nullptr : this + 1; }

    // The child whose letter is c, or none. The run is sorted, so the scan stops
    // at the first greater letter.
    const TrieNode* child(Square c) const {
        for (const TrieNode* n = firstChild(); n; n = n->nextSibling()) {
            if (c == n->letter()) return n;
            if (c < n->letter()) return nullptr;
        }
        return nullptr;
    }

  private:
    uint32_t word;
};

static_assert(sizeof(TrieNode) == 4, "a TrieNode is exactly one node word of the file");

class Trie {
  public:
    // Maps the copy of the asset `fileName` (a lexicon base name followed by
    // ".trie") in the writable directory, copying it first when it is missing or
    // not whole; where no copy can be made, the asset itself (see TrieCopy.h).
    // An asset that is missing, unreadable or fails structureProblem is reported
    // on the standard error stream and ends the process: a game cannot go on
    // without its lexicon.
    explicit Trie(std::string fileName);

    // Why the bytes of a lexicon file cannot be walked safely, in a few words;
    // empty when they can. Checked: the count word and the length it promises,
    // every child offset landing on a node word (never the root), every run of
    // siblings ended inside the file and in ascending letter order. One pass over
    // the words, so a damaged or hostile file is refused before any lookup
    // could run off the mapping or loop along a run without end.
    static std::string structureProblem(std::string_view bytes);
    ~Trie();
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

    // Bytes mapped: (N + 1) * 4.
    size_t length() const { return len; }

  private:
    const TrieNode* rootNode;
    size_t len;
    size_t mapped; // the whole copy, which may be longer than its count promises
    std::string fileIdentity;
};
