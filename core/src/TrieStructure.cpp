// The structure check of a lexicon file, run before the file is mapped: the
// lookups follow offsets and sibling runs without any bound of their own.
#include "Trie.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

uint32_t wordAt(std::string_view bytes, size_t i) {
    uint32_t w;
    std::memcpy(&w, bytes.data() + i * 4, 4);
    return w;
}

} // namespace

std::string Trie::structureProblem(std::string_view bytes) {
    if (bytes.size() < 4)
        return "it holds " + std::to_string(bytes.size()) + " bytes, fewer than the 4 of its node count";
    const uint64_t count = wordAt(bytes, 0);
    if (count == 0) return "it has no root node (its node count is 0)";
    const uint64_t wanted = (count + 1) * 4;
    if (bytes.size() < wanted)
        return "it holds " + std::to_string(bytes.size()) + " bytes, its node count promises " +
               std::to_string(wanted);

    // Node words are 1..count; the root is word 1 and is nobody's child. A byte
    // per word, not a bit: the marks land in random order. The passes keep their
    // tests out of the branches (runs are short, so a branch on their ends would
    // often be guessed wrong) and look for the word at fault only when one is.
    std::vector<unsigned char> runStart(count + 1, 0);
    bool outside = false;
    for (uint64_t i = 1; i <= count; ++i) {
        const int32_t offset = static_cast<int32_t>(wordAt(bytes, i) << 2) >> 10;
        const int64_t target = static_cast<int64_t>(i) + offset;
        const bool inside = target >= 2 && target <= static_cast<int64_t>(count);
        outside = outside || (offset != 0 && !inside);
        runStart[inside && offset != 0 ? static_cast<size_t>(target) : 0] =
            1; // word 0 is the count, never read
    }
    for (uint64_t i = 1; outside && i <= count; ++i) {
        const int64_t target = static_cast<int64_t>(i) + (static_cast<int32_t>(wordAt(bytes, i) << 2) >> 10);
        if (target != static_cast<int64_t>(i) && (target < 2 || target > static_cast<int64_t>(count)))
            return "node " + std::to_string(i) + " points outside the node words (to " +
                   std::to_string(target) + ")";
    }

    // A run goes from its start to the first word with the last-sibling bit; runs
    // may overlap (one starting inside another shares its tail), so one pass that
    // follows whichever run is open checks them all.
    unsigned inRun = 0;
    uint64_t firstUnordered = UINT64_MAX;
    for (uint64_t i = 2; i < count; ++i) {
        const uint32_t w = wordAt(bytes, i);
        inRun |= runStart[i];
        const unsigned goesOn = inRun & ~(w >> 31) & 1;
        const unsigned unordered = goesOn & unsigned((wordAt(bytes, i + 1) & 0xFF) <= (w & 0xFF));
        firstUnordered = std::min(firstUnordered, unordered ? i : UINT64_MAX);
        inRun = goesOn;
    }
    if (firstUnordered != UINT64_MAX)
        return "the siblings at node " + std::to_string(firstUnordered) +
               " are not in ascending letter order";
    if (count >= 2 && (inRun | runStart[count]) && !(wordAt(bytes, count) >> 31))
        return "a run of siblings runs past the last node word without ending";
    return {};
}
