// The structure check of a lexicon file, run before the file is mapped: the
// lookups follow offsets and sibling runs without any bound of their own.
#include "Trie.h"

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

    // Node words are 1..count; the root is word 1 and is nobody's child.
    std::vector<bool> runStart(count + 1, false);
    for (uint64_t i = 1; i <= count; ++i) {
        uint32_t w = wordAt(bytes, i);
        int32_t offset = static_cast<int32_t>(w << 2) >> 10;
        if (offset == 0) continue;
        int64_t target = static_cast<int64_t>(i) + offset;
        if (target < 2 || target > static_cast<int64_t>(count))
            return "node " + std::to_string(i) + " points outside the node words (to " +
                   std::to_string(target) + ")";
        runStart[static_cast<size_t>(target)] = true;
    }
    // A run goes from its start to the first word with the last-sibling bit; runs
    // may overlap (one starting inside another shares its tail), so one pass that
    // follows whichever run is open checks them all.
    bool inRun = false;
    for (uint64_t i = 2; i <= count; ++i) {
        uint32_t w = wordAt(bytes, i);
        inRun = inRun || runStart[i];
        if (!inRun) continue;
        if (w >> 31) {
            inRun = false;
            continue;
        }
        if (i == count) break;
        if ((wordAt(bytes, i + 1) & 0xFF) <= (w & 0xFF))
            return "the siblings at node " + std::to_string(i) + " are not in ascending letter order";
    }
    if (inRun) return "a run of siblings runs past the last node word without ending";
    return {};
}
