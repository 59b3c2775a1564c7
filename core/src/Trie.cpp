// Loading the lexicon: the copy in the writable directory is mapped read-only
// (TrieCopy), so the nodes are used in place with no parsing.
#include "Trie.h"

#include "TrieCopy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/mman.h>

namespace {

// The mappings of the copies in use in this process, by identity. Every seat
// has its own Trie; without this, each would map the copy again, and the
// process would hold as many page tables and resident pages of one file.
std::mutex mappingsLock;
std::map<std::string, std::weak_ptr<const void>> mappings;

std::shared_ptr<const void> ownMapping(const MappedCopy& copy) {
    return {copy.start, [size = copy.size](const void* start) {
                if (munmap(const_cast<void*>(start), size) != 0) {
                    std::perror("Can't munmap trie file");
                    std::abort();
                }
            }};
}

} // namespace

Trie::Trie(std::string fileName) {
    MappedCopy copy = mapLexiconCopy(fileName);
    mapping = ownMapping(copy);
    // The same identity is the same file, unchanged since it was checked, so a
    // mapping of it already in use serves (the new one is dropped at once). A
    // copy written or replaced since has another identity and its own mapping.
    if (!copy.identity.empty()) {
        std::lock_guard<std::mutex> lock(mappingsLock);
        std::weak_ptr<const void>& slot = mappings[copy.identity];
        if (std::shared_ptr<const void> shared = slot.lock())
            mapping = std::move(shared);
        else
            slot = mapping;
        std::erase_if(mappings, [](const auto& entry) { return entry.second.expired(); });
    }
    // The copy passed structureProblem: it holds its header and the nodes it promises.
    const char* start = static_cast<const char*>(mapping.get());
    uint32_t count;
    std::memcpy(&count, start + 8, sizeof count);
    rootNode = reinterpret_cast<const TrieNode*>(start + TRIE_HEADER_BYTES);
    len = TRIE_HEADER_BYTES + size_t(count) * sizeof(TrieNode);
    fileIdentity = std::move(copy.identity);
}
