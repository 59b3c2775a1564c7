// The structure check of a lexicon file, run before the file is mapped: the
// lookups follow child offsets without any bound of their own.
#include "Trie.h"

#include <bit>
#include <cstring>

namespace {

uint32_t wordAt(std::string_view bytes, size_t i) {
    uint32_t w;
    std::memcpy(&w, bytes.data() + i * 4, 4);
    return w;
}

// Empty when node i's children are letters and lie after it, inside the count.
std::string nodeProblem(uint64_t i, uint32_t letters, uint32_t link, uint64_t count) {
    const uint64_t offset = link & TrieNode::OFFSET;
    if (letters & ~TRIE_LETTERS)
        return "node " + std::to_string(i) + " has children for bytes that are no letters";
    if (letters == 0 && offset != 0)
        return "node " + std::to_string(i) + " has a child offset but no children";
    if (letters != 0 && (offset == 0 || i + offset + uint64_t(std::popcount(letters)) > count))
        return "node " + std::to_string(i) + " has children outside the nodes after it";
    return {};
}

} // namespace

// Each word weighed by its position, the terms independent of each other so the
// sum runs at the speed of reading: a word changed, zeroed or moved changes it.
uint32_t Trie::checksum(const void* nodes, size_t count) {
    const auto* bytes = static_cast<const unsigned char*>(nodes);
    uint64_t sum = 0;
    for (size_t i = 0; i < 2 * count; ++i) {
        uint32_t w;
        std::memcpy(&w, bytes + 4 * i, 4);
        sum += (uint64_t(w) + 1) * (0x9E3779B97F4A7C15ull ^ (uint64_t(i) << 1));
    }
    return uint32_t(sum ^ (sum >> 32));
}

bool Trie::currentFormat(std::string_view bytes) {
    return bytes.size() >= TRIE_HEADER_BYTES && wordAt(bytes, 0) == TRIE_MAGIC &&
           wordAt(bytes, 1) == TRIE_FORMAT;
}

std::string Trie::structureProblem(std::string_view bytes) {
    if (bytes.size() >= 4 && wordAt(bytes, 0) != TRIE_MAGIC)
        return "it is a lexicon of the first format (no format number), which this version no longer reads; "
               "build it again with mktrie";
    if (bytes.size() < TRIE_HEADER_BYTES)
        return "it holds " + std::to_string(bytes.size()) + " bytes, fewer than the " +
               std::to_string(TRIE_HEADER_BYTES) + " of its header";
    if (const uint32_t format = wordAt(bytes, 1); format != TRIE_FORMAT)
        return "it is a lexicon of format " + std::to_string(format) + ", this version reads format " +
               std::to_string(TRIE_FORMAT);
    const uint64_t count = wordAt(bytes, 2);
    if (count == 0) return "it has no root node (its node count is 0)";
    const uint64_t wanted = TRIE_HEADER_BYTES + count * sizeof(TrieNode);
    if (bytes.size() < wanted)
        return "it holds " + std::to_string(bytes.size()) + " bytes, its node count promises " +
               std::to_string(wanted);

    if (checksum(bytes.data() + TRIE_HEADER_BYTES, count) != wordAt(bytes, 3))
        return "its nodes do not match the checksum in its header";

    // One pass with no branch on the nodes (whose shapes vary too much for a
    // branch to be guessed well); the node at fault is looked for only when one is.
    bool bad = false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t letters = wordAt(bytes, 4 + 2 * i);
        const uint64_t offset = wordAt(bytes, 5 + 2 * i) & TrieNode::OFFSET;
        const uint64_t children = uint64_t(std::popcount(letters));
        bad |= (letters & ~TRIE_LETTERS) != 0;
        bad |= (letters == 0) != (offset == 0);
        bad |= i + offset + children > count;
    }
    for (uint64_t i = 0; bad && i < count; ++i) {
        std::string problem = nodeProblem(i, wordAt(bytes, 4 + 2 * i), wordAt(bytes, 5 + 2 * i), count);
        if (!problem.empty()) return problem;
    }
    return {};
}
