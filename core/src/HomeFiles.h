// The files the game keeps beside its lexicon copy in the writable directory (the
// copy, its check record, the word-start marks): opened for reading without ever
// blocking on whatever is planted at their path, and written so that a power cut
// leaves the previous file or the new one whole, never a part of either.
#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

// Temporary files are "<name>.copy-XXXXXX", the X's from mkstemp.
inline constexpr const char* TEMP_SUFFIX = ".copy-";

// Opens `path` read-only when it is a regular file, with `info` filled in; -1
// otherwise (missing, a directory, a FIFO, a device). A FIFO is opened without
// blocking, so neither the open nor a read waits for a writer that never comes.
int openRegularFile(const std::string& path, struct stat& info);

// Makes the entries of `directory` (a file made, renamed or removed in it) survive
// a power cut: a rename is only durable once its directory has been synced.
bool syncDirectory(const std::string& directory);

// Writes `bytes` as `directory + name` (the directory ends in '/'): into a
// temporary file beside it, synced, renamed into place, then the directory
// synced. False when a step fails; the temporary file is removed then and the
// file already at `name`, if any, is left as it was.
bool writeFileDurably(const std::string& directory, const std::string& name, std::string_view bytes);
