// The lexicon's copy: assets may live inside a package that cannot be mapped, so
// the game maps a copy in its writable directory. Making the copy and checking a
// copy are the costly steps of opening a lexicon (milliseconds each for the
// larger lists), and every seat of every game opens one, so both are done once:
// the copy is reused while it is whole, and its check is recorded beside it.
#include "TrieCopy.h"

#include "Trie.h"
#include "engine/FileUtils.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Names the temporary copies apart from anything a person keeps beside them.
constexpr const char* COPY_SUFFIX = ".copy-";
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
    int fd = open((path + CHECK_SUFFIX).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string found(wanted.size() + 1, '\0');
    ssize_t n = read(fd, found.data(), found.size());
    close(fd);
    return n == ssize_t(wanted.size()) && found.compare(0, wanted.size(), wanted) == 0;
}

// Written in place: a record torn by a crash or by a second process writing at
// the same moment matches no copy, which only costs one more check.
void recordCheck(const std::string& path, const struct stat& copy, const struct stat& source) {
    const std::string record = checkRecord(copy, source);
    int fd = open((path + CHECK_SUFFIX).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return; // no record: the next load checks the copy again
    bool whole = write(fd, record.data(), record.size()) == ssize_t(record.size());
    close(fd);
    if (!whole) unlink((path + CHECK_SUFFIX).c_str());
}

bool notOlder(const timespec& a, const timespec& than) {
    return a.tv_sec > than.tv_sec || (a.tv_sec == than.tv_sec && a.tv_nsec >= than.tv_nsec);
}

// Copies are made while holding an exclusive lock on the writable directory, so a
// temporary copy found then ("<name>.copy-XXXXXX", the X's from mkstemp) belongs
// to a process killed during its copy: nobody will ever rename it into place.
void removeStaleCopies(const std::string& directory, const std::string& fileName) {
    DIR* dir = opendir(directory.c_str());
    if (!dir) return;
    const std::string prefix = fileName + COPY_SUFFIX;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        bool mkstempSuffix = true;
        for (size_t i = prefix.size(); i < name.size(); ++i)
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

// The copy at `path` when it can serve: the same size as its asset and not older
// than it (a new build of the asset is copied again), and sound.
bool mapReusableCopy(const std::string& path, const struct stat& source, MappedCopy& mapped) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat copy;
    bool whole = fstat(fd, &copy) == 0 && S_ISREG(copy.st_mode) && copy.st_size == source.st_size &&
                 notOlder(copy.st_mtim, source.st_mtim);
    const void* map = whole ? mapWhole(fd, size_t(copy.st_size)) : nullptr;
    close(fd); // the mapping keeps the file; nothing reads the descriptor again
    if (!map) return false;
    const size_t size = size_t(copy.st_size);
    if (!checkRecorded(path, copy, source)) {
        if (!Trie::structureProblem(bytesOf(map, size)).empty()) {
            munmap(const_cast<void*>(map), size);
            return false;
        }
        recordCheck(path, copy, source);
    }
    mapped = {map, size, identityOf(copy)};
    return true;
}

// Writes the copy beside its final path, checks the bytes written on their
// mapping and renames the copy into place. Another Trie may still map the
// previous copy: the rename leaves that mapping on the old file untouched, where
// rewriting the file in place would truncate it under the mapping (and a full
// disk would leave it short). The mapping returned is of the bytes checked, even
// if another process replaces the copy right after.
MappedCopy makeCopy(const std::string& directory, const std::string& fileName, const std::string& sourcePath,
                    int source, const struct stat& sourceInfo) {
    int lock = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) fail("Can't copy trie file");
    removeStaleCopies(directory, fileName);

    const std::string path = directory + fileName;
    std::string temp = path + COPY_SUFFIX + "XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) fail("Can't copy trie file");
    const size_t size = size_t(sourceInfo.st_size);
    auto giveUp = [&](const char* message) {
        int saved = errno;
        close(fd);
        std::remove(temp.c_str());
        errno = saved;
        fail(message);
    };
    if (!copyBytes(source, fd, sourceInfo.st_size)) giveUp("Can't copy trie file");
    const void* map = mapWhole(fd, size);
    if (size > 0 && !map) giveUp("Can't mmap trie file");
    // A file that would send a lookup off the mapping is refused here, by name,
    // rather than fault in the middle of a game; it is not left in the home.
    std::string problem = Trie::structureProblem(bytesOf(map, size));
    if (!problem.empty()) {
        std::remove(temp.c_str());
        std::fprintf(stderr, "Trie file %s is damaged: %s\n", sourcePath.c_str(), problem.c_str());
        std::abort();
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) giveUp("Can't copy trie file");
    // After the rename, which may set the change time the next load will see.
    struct stat copy;
    MappedCopy mapped{map, size, {}};
    if (fstat(fd, &copy) == 0) {
        mapped.identity = identityOf(copy);
        recordCheck(path, copy, sourceInfo);
    }
    close(fd);
    close(lock);
    return mapped;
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
    int source = sourcePath.empty() ? -1 : open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat sourceInfo;
    if (source < 0 || fstat(source, &sourceInfo) != 0) {
        if (sourcePath.empty()) errno = ENOENT;
        fail(("Can't read trie asset " + fileName).c_str());
    }
    const std::string directory = engine::writablePath();
    MappedCopy mapped;
    if (!mapReusableCopy(directory + fileName, sourceInfo, mapped))
        mapped = makeCopy(directory, fileName, sourcePath, source, sourceInfo);
    close(source);
    return mapped;
}
#endif
