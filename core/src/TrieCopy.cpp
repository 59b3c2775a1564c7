// The lexicon's copy: assets may live inside a package that cannot be mapped, so
// the game maps a copy in its writable directory. Making the copy and checking a
// copy are the costly steps of opening a lexicon (milliseconds each for the
// larger lists), and every seat of every game opens one, so both are done once:
// the copy is reused while it is whole, and its check is recorded beside it.
//
// A power cut may come at any moment. The copy is synced before it is renamed
// into place, and the directory after, so the name never stands for bytes that
// did not reach the disk; the check record is written only then, in the same
// way, so that a record on disk always vouches for a copy that is on disk too.
// Where no copy can be made (a full disk, a read-only home), the shipped file
// itself is mapped and checked, and the game plays on.
#include "TrieCopy.h"

#include "HomeFiles.h"
#include "Trie.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The file beside a copy that says which copy was checked.
constexpr const char* CHECK_SUFFIX = ".checked";

[[noreturn]] void fail(const char* message) {
    std::perror(message);
    std::abort();
}

std::string timeText(const timespec& t) {
    return std::to_string(t.tv_sec) + "." + std::to_string(t.tv_nsec);
}

// The change time is part of it: no program can set it back, unlike the
// modification time, so a copy written in place never keeps its identity.
std::string identityOf(const struct stat& info) {
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
           std::to_string(info.st_size) + ":" + timeText(info.st_mtim) + ":" + timeText(info.st_ctim);
}

// What the check record holds: the copy as it was when checked and the asset it
// was checked against. A record cut short never matches.
std::string checkRecord(const struct stat& copy, const struct stat& source) {
    return "lexicon copy checked " + identityOf(copy) + " asset " + std::to_string(source.st_size) + ":" +
           timeText(source.st_mtim) + "\n";
}

bool checkRecorded(const std::string& path, const struct stat& copy, const struct stat& source) {
    const std::string wanted = checkRecord(copy, source);
    struct stat info;
    int fd = openRegularFile(path + CHECK_SUFFIX, info);
    if (fd < 0) return false;
    std::string found(wanted.size() + 1, '\0');
    ssize_t n = read(fd, found.data(), found.size());
    close(fd);
    return n == ssize_t(wanted.size()) && found.compare(0, wanted.size(), wanted) == 0;
}

// Only for a copy already durable. No record (a read-only home, a full disk)
// only costs the next load one more check.
void recordCheck(const std::string& directory, const std::string& fileName, const struct stat& copy,
                 const struct stat& source) {
    writeFileDurably(directory, fileName + CHECK_SUFFIX, checkRecord(copy, source));
}

bool notOlder(const timespec& a, const timespec& than) {
    return a.tv_sec > than.tv_sec || (a.tv_sec == than.tv_sec && a.tv_nsec >= than.tv_nsec);
}

// Copies are made while holding an exclusive lock on the writable directory, so a
// temporary copy found then ("<name>.copy-XXXXXX") belongs to a process killed
// during its copy: nobody will ever rename it into place. A temporary side file
// ("<name>.checked.copy-XXXXXX") may be another process's write in progress; it
// is removed all the same, which only makes that write fail.
void removeStaleCopies(const std::string& directory, const std::string& fileName) {
    DIR* dir = opendir(directory.c_str());
    if (!dir) return;
    const size_t tail = std::strlen(TEMP_SUFFIX) + 6;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() < fileName.size() + tail || name.compare(0, fileName.size(), fileName) != 0) continue;
        const size_t suffix = name.size() - tail;
        const std::string between = name.substr(fileName.size(), suffix - fileName.size());
        if (name.compare(suffix, tail - 6, TEMP_SUFFIX) != 0 ||
            (!between.empty() && between != CHECK_SUFFIX && between != ".starts"))
            continue;
        bool mkstempSuffix = true;
        for (size_t i = name.size() - 6; i < name.size(); ++i)
            mkstempSuffix = mkstempSuffix && std::isalnum(static_cast<unsigned char>(name[i]));
        if (mkstempSuffix) unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}

// All `size` bytes of `from` into `to`, both read and written from their start:
// in the kernel where the file systems allow it, else through a buffer.
bool copyBytes(int from, int to, off_t size) {
    off_t done = 0;
    while (done < size) {
        ssize_t n = copy_file_range(from, nullptr, to, nullptr, size_t(size - done), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    if (done == size) return true;
    if (done > 0) return false; // the asset ended early or the disk is full
    std::vector<char> buffer(1 << 20);
    while (done < size) {
        ssize_t got = pread(from, buffer.data(), buffer.size(), done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        for (ssize_t put = 0; put < got;) {
            ssize_t n = pwrite(to, buffer.data() + put, size_t(got - put), done + put);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            put += n;
        }
        done += got;
    }
    return true;
}

const void* mapWhole(int fd, size_t size) {
    if (size == 0) return nullptr;
    void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    return map == MAP_FAILED ? nullptr : map;
}

std::string_view bytesOf(const void* map, size_t size) {
    return map ? std::string_view(static_cast<const char*>(map), size) : std::string_view();
}

// A file that would send a lookup off the mapping is refused by name, rather
// than fault in the middle of a game.
[[noreturn]] void refuseDamaged(const std::string& sourcePath, const std::string& problem) {
    std::fprintf(stderr, "Trie file %s is damaged: %s\n", sourcePath.c_str(), problem.c_str());
    std::abort();
}

// The copy at `path` when it can serve: a regular file of the same size as its
// asset and not older than it (a new build of the asset is copied again), and
// sound. Works in a home that cannot be written.
bool mapReusableCopy(const std::string& directory, const std::string& fileName, const struct stat& source,
                     MappedCopy& mapped) {
    struct stat copy;
    int fd = openRegularFile(directory + fileName, copy);
    if (fd < 0) return false;
    bool whole = copy.st_size == source.st_size && notOlder(copy.st_mtim, source.st_mtim);
    const void* map = whole ? mapWhole(fd, size_t(copy.st_size)) : nullptr;
    const size_t size = size_t(copy.st_size);
    // A copy an earlier version made in an older format is made again from the
    // asset, whatever its check record says.
    if (map && !Trie::currentFormat(bytesOf(map, size))) {
        munmap(const_cast<void*>(map), size);
        map = nullptr;
    }
    if (map && !checkRecorded(directory + fileName, copy, source)) {
        if (!Trie::structureProblem(bytesOf(map, size)).empty()) {
            munmap(const_cast<void*>(map), size);
            map = nullptr;
        } else if (fsync(fd) == 0 && syncDirectory(directory)) {
            // A copy made by a build that did not sync it is made durable before a
            // record vouches for it.
            recordCheck(directory, fileName, copy, source);
        }
    }
    close(fd); // the mapping keeps the file; nothing reads the descriptor again
    if (!map) return false;
    mapped = {map, size, identityOf(copy)};
    return true;
}

// Writes the copy beside its final path, syncs it, checks the bytes written on
// their mapping and renames the copy into place. Another Trie may still map the
// previous copy: the rename leaves that mapping on the old file untouched, where
// rewriting the file in place would truncate it under the mapping (and a full
// disk would leave it short). The mapping returned is of the bytes checked, even
// if another process replaces the copy right after. False, with `why` said and
// nothing left behind, when the copy cannot be made.
bool makeCopy(const std::string& directory, const std::string& fileName, const std::string& sourcePath,
              int source, const struct stat& sourceInfo, MappedCopy& mapped, std::string& why) {
    auto failed = [&](const char* step) {
        why = std::string(step) + ": " + std::strerror(errno);
        return false;
    };
    int lock = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0) return failed("cannot open the directory");
    if (flock(lock, LOCK_EX) != 0) {
        failed("cannot lock the directory");
        close(lock);
        return false;
    }
    removeStaleCopies(directory, fileName);

    const std::string path = directory + fileName;
    std::string temp = path + TEMP_SUFFIX + "XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        failed("cannot make the copy");
        close(lock);
        return false;
    }
    const size_t size = size_t(sourceInfo.st_size);
    const void* map = nullptr;
    auto giveUp = [&](const char* step) {
        failed(step);
        if (map) munmap(const_cast<void*>(map), size);
        close(fd);
        unlink(temp.c_str());
        close(lock);
        return false;
    };
    if (!copyBytes(source, fd, sourceInfo.st_size)) return giveUp("cannot write the copy");
    if (fsync(fd) != 0) return giveUp("cannot sync the copy");
    map = mapWhole(fd, size);
    if (size > 0 && !map) return giveUp("cannot map the copy");
    std::string problem = Trie::structureProblem(bytesOf(map, size));
    if (!problem.empty()) {
        unlink(temp.c_str());
        refuseDamaged(sourcePath, problem);
    }
    if (rename(temp.c_str(), path.c_str()) != 0) return giveUp("cannot rename the copy into place");
    const bool durable = syncDirectory(directory);
    // After the rename, which may set the change time the next load will see.
    struct stat copy;
    mapped = {map, size, {}};
    if (fstat(fd, &copy) == 0) {
        mapped.identity = identityOf(copy);
        if (durable) recordCheck(directory, fileName, copy, sourceInfo);
    }
    close(fd);
    close(lock);
    return true;
}

// The shipped file itself, checked and mapped read-only. It has no identity:
// nothing is kept beside a copy that is not there.
MappedCopy mapAsset(int source, const struct stat& sourceInfo, const std::string& sourcePath) {
    const size_t size = size_t(sourceInfo.st_size);
    const void* map = mapWhole(source, size);
    if (size > 0 && !map) fail("Can't mmap trie file");
    std::string problem = Trie::structureProblem(bytesOf(map, size));
    if (!problem.empty()) {
        munmap(const_cast<void*>(map), size);
        refuseDamaged(sourcePath, problem);
    }
    return {map, size, {}};
}

} // namespace

#ifdef __EMSCRIPTEN__
// In a browser every file lives in memory and the home is copied to the
// browser's storage after each save: the asset is mapped where it is, with no
// copy (five megabytes of it) added to the saved home.
MappedCopy mapLexiconCopy(const std::string& fileName) {
    const std::string sourcePath = engine::fullPathForAsset(fileName);
    int source = sourcePath.empty() ? -1 : open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat sourceInfo;
    if (source < 0 || fstat(source, &sourceInfo) != 0) {
        if (sourcePath.empty()) errno = ENOENT;
        fail(("Can't read trie asset " + fileName).c_str());
    }
    const size_t size = size_t(sourceInfo.st_size);
    const void* map = mapWhole(source, size);
    close(source);
    if (size > 0 && !map) fail("Can't mmap trie file");
    std::string problem = Trie::structureProblem(bytesOf(map, size));
    if (!problem.empty()) {
        std::fprintf(stderr, "Trie file %s is damaged: %s\n", sourcePath.c_str(), problem.c_str());
        std::abort();
    }
    return {map, size, identityOf(sourceInfo)};
}
#else
MappedCopy mapLexiconCopy(const std::string& fileName) {
    const std::string sourcePath = engine::fullPathForAsset(fileName);
    struct stat sourceInfo;
    int source = sourcePath.empty() ? -1 : openRegularFile(sourcePath, sourceInfo);
    if (source < 0) {
        if (sourcePath.empty()) errno = ENOENT;
        fail(("Can't read trie asset " + fileName).c_str());
    }
    const std::string directory = engine::writablePath();
    MappedCopy mapped;
    std::string why;
    if (!mapReusableCopy(directory, fileName, sourceInfo, mapped) &&
        !makeCopy(directory, fileName, sourcePath, source, sourceInfo, mapped, why)) {
        // Said once per lexicon and process: every seat opens the lexicon.
        static std::set<std::string> told;
        if (told.insert(fileName).second)
            engine::log("Lexicon", "no copy of %s in %s (%s): the shipped file is read in place",
                        fileName.c_str(), directory.c_str(), why.c_str());
        mapped = mapAsset(source, sourceInfo, sourcePath);
    }
    close(source);
    return mapped;
}
#endif
