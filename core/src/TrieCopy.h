// The lexicon's copy in the writable directory, mapped read-only: made from the
// asset when it is missing or not whole, reused otherwise, and checked
// (Trie::structureProblem) before anything reads it.
#pragma once

#include <cstddef>
#include <string>

struct MappedCopy {
    const void* start = nullptr;
    size_t size = 0;      // bytes mapped: the whole copy
    std::string identity; // device, inode, size, modification and change times of the copy
};

// Maps the copy of the asset `fileName`, making it first when needed. A copy is
// checked once, when it is made or first found; the check is recorded beside it
// ("<fileName>.checked") with the identity of the file checked, and a later load
// (in this process or the next) skips the check while the copy still has that
// identity: any write to the copy, a touch or a replacement changes it, so a
// damaged copy is checked again and replaced from the asset.
// Every failure ends the process with a message on the standard error stream.
MappedCopy mapLexiconCopy(const std::string& fileName);
