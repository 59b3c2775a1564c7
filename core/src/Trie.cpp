// Loading the lexicon: the asset is checked, copied into the writable directory
// (assets may live inside a package that cannot be mapped) and the copy is
// mapped read-only, so the node words are used in place with no parsing.
#include "Trie.h"

#include "engine/FileUtils.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names the temporary copies apart from anything a person keeps beside them.
constexpr const char* COPY_SUFFIX = ".copy-";

[[noreturn]] void fail(const char* message) {
    std::perror(message);
    std::abort();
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

// Writes the copy beside its final path and renames it into place; returns a
// descriptor on the file written. Another Trie may still map the previous copy:
// the rename leaves that mapping on the old file untouched, where rewriting the
// file in place would truncate it under the mapping (and a full disk would leave
// it short). The caller maps the descriptor, not the path, so it maps the bytes
// it checked even if another process replaces the copy in between.
int writeCopy(const std::string& directory, const std::string& fileName, const std::string& bytes) {
    int lock = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) fail("Can't copy trie file");
    removeStaleCopies(directory, fileName);

    std::string path = directory + fileName;
    std::string temp = path + COPY_SUFFIX + "XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) fail("Can't copy trie file");
    bool written = true;
    for (size_t done = 0; written && done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += size_t(n);
    }
    if (written && std::rename(temp.c_str(), path.c_str()) == 0) {
        close(lock);
        return fd;
    }
    int saved = errno;
    close(fd);
    std::remove(temp.c_str());
    errno = saved;
    fail("Can't copy trie file");
}

// The copy of a lexicon is made once and then reused while it is whole: the
// same size as its asset and not older than it (a new build of the asset is
// copied again). Within one process a copy already checked is mapped straight
// away; a copy left by an earlier run is checked once, on its mapping.
struct CheckedCopy {
    off_t sourceSize;
    timespec sourceTime;
    ino_t copyInode;
    timespec copyTime;
};

std::string identityOf(const struct stat& info) {
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
           std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}
bool notOlder(const timespec& a, const timespec& than) {
    return a.tv_sec > than.tv_sec || (a.tv_sec == than.tv_sec && a.tv_nsec >= than.tv_nsec);
}

std::map<std::string, CheckedCopy>& checkedCopies() {
    static std::map<std::string, CheckedCopy> copies;
    return copies;
}

// The reusable copy at `path`, open and mapped, or -1.
int openReusableCopy(const std::string& path, const struct stat& source, void*& map, size_t& len,
                     std::string& identity) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat copy;
    if (fstat(fd, &copy) != 0 || !S_ISREG(copy.st_mode) || copy.st_size != source.st_size ||
        !notOlder(copy.st_mtim, source.st_mtim) || copy.st_size < 8) {
        close(fd);
        return -1;
    }
    void* bytes = mmap(nullptr, size_t(copy.st_size), PROT_READ, MAP_SHARED, fd, 0);
    if (bytes == MAP_FAILED) {
        close(fd);
        return -1;
    }
    auto known = checkedCopies().find(path);
    bool checked = known != checkedCopies().end() && known->second.sourceSize == source.st_size &&
                   sameTime(known->second.sourceTime, source.st_mtim) &&
                   known->second.copyInode == copy.st_ino && sameTime(known->second.copyTime, copy.st_mtim);
    if (!checked &&
        !Trie::structureProblem(std::string_view(static_cast<const char*>(bytes), size_t(copy.st_size)))
             .empty()) {
        munmap(bytes, size_t(copy.st_size));
        close(fd);
        return -1;
    }
    checkedCopies()[path] = {source.st_size, source.st_mtim, copy.st_ino, copy.st_mtim};
    map = bytes;
    len = size_t(copy.st_size);
    identity = identityOf(copy);
    return fd;
}

} // namespace

Trie::Trie(std::string fileName) {
    std::string source = engine::fullPathForAsset(fileName);
    std::string path = engine::writablePath() + fileName;
    struct stat sourceInfo;
    void* reused = nullptr;
    size_t reusedLength = 0;
    if (!source.empty() && stat(source.c_str(), &sourceInfo) == 0) {
        int fd = openReusableCopy(path, sourceInfo, reused, reusedLength, fileIdentity);
        if (fd >= 0) {
            close(fd); // the mapping keeps the file
            len = reusedLength;
            rootNode = static_cast<const TrieNode*>(reused) + 1;
            return;
        }
    }

    std::optional<std::string> bytes = engine::readAsset(fileName);
    if (!bytes) {
        if (source.empty()) errno = ENOENT;
        fail(("Can't read trie asset " + fileName).c_str());
    }
    // A file that would send a lookup off the mapping is refused here, by name,
    // rather than fault in the middle of a game.
    std::string problem = structureProblem(*bytes);
    if (!problem.empty()) {
        std::fprintf(stderr, "Trie file %s is damaged: %s\n", source.c_str(), problem.c_str());
        std::abort();
    }

    int fd = writeCopy(engine::writablePath(), fileName, *bytes);
    struct stat copyInfo;
    if (fstat(fd, &copyInfo) == 0) {
        fileIdentity = identityOf(copyInfo);
        if (!source.empty() && stat(source.c_str(), &sourceInfo) == 0)
            checkedCopies()[path] = {sourceInfo.st_size, sourceInfo.st_mtim, copyInfo.st_ino,
                                     copyInfo.st_mtim};
    }
    uint32_t count;
    std::memcpy(&count, bytes->data(), sizeof count);
    len = (size_t(count) + 1) * 4;
    void* map = mmap(nullptr, len, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) fail("Can't mmap trie file");
    close(fd); // the mapping keeps the file; nothing reads the descriptor again
    rootNode = static_cast<const TrieNode*>(map) + 1;
}

Trie::~Trie() {
    if (munmap(const_cast<TrieNode*>(rootNode - 1), len) != 0) fail("Can't mmunap trie file");
}
