// The lexicon's copy in the writable directory, mapped read-only: made from the
// asset when it is missing or not whole, reused otherwise, and checked
// (Trie::structureProblem) before anything reads it; the asset itself where no
// copy can be made.
#pragma once

#include <cstddef>
#include <string>

struct MappedCopy {
    const void* start = nullptr;
    size_t size = 0;      // bytes mapped: the whole copy
    std::string identity; // device, inode, size, modification and change times of the copy;
                          // empty when the asset itself is mapped
};

// Maps the copy of the asset `fileName`, making it first when needed. A copy is
// checked once, when it is made or first found; the check is recorded beside it
// ("<fileName>.checked") with the identity of the file checked, and a later load
// (in this process or the next) skips the check while the copy still has that
// identity: any write to the copy, a touch or a replacement changes it, so a
// damaged copy is checked again and replaced from the asset. The copy and its
// record are written durably, the record only once the copy is on disk.
// When no copy can be made (a full disk, a read-only home, something that is not
// a file at the copy's path) the asset itself is mapped, with no identity, and a
// log line (tag "Lexicon", once per lexicon and process) says why. Only an asset
// that is missing, unreadable or damaged ends the process, with a message on the
// standard error stream.
MappedCopy mapLexiconCopy(const std::string& fileName);
