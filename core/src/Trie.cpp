// Loading the lexicon: the asset is copied into the writable directory (assets
// may live inside a package that cannot be mapped) and the copy is mapped
// read-only, so the node words are used in place with no parsing.
#include "Trie.h"

#include "engine/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const char* message) {
    std::perror(message);
    std::abort();
}

// Writes the copy beside its final path and renames it into place. Another
// Trie may still map the previous copy: the rename leaves that mapping on the
// old file untouched, where rewriting the file in place would truncate it under
// the mapping (and a full disk would leave it short).
void writeCopy(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) fail("Can't copy trie file");
    FILE* out = fdopen(fd, "wb");
    if (!out) {
        int saved = errno;
        close(fd);
        std::remove(temp.c_str());
        errno = saved;
        fail("Can't copy trie file");
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    int saved = errno;
    if (std::fclose(out) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (written && std::rename(temp.c_str(), path.c_str()) == 0) return;
    if (written) saved = errno;
    std::remove(temp.c_str());
    errno = saved;
    fail("Can't copy trie file");
}

} // namespace

Trie::Trie(std::string fileName) {
    std::optional<std::string> bytes = engine::readAsset(fileName);
    if (!bytes) {
        if (engine::fullPathForAsset(fileName).empty()) errno = ENOENT;
        fail(("Can't read trie asset " + fileName).c_str());
    }
    std::string path = engine::writablePath() + fileName;
    writeCopy(path, *bytes);

    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) fail("Can't open trie file");
    uint32_t count = 0;
    ssize_t got = read(fd, &count, sizeof count);
    if (got != ssize_t(sizeof count)) {
        // A file of fewer than 4 bytes is no system error; say so rather than
        // let perror print a stale errno.
        if (got >= 0) errno = ENODATA;
        fail("Can't read trie length");
    }

    // A file shorter than its count promises would fault on the first lookup
    // past its end, far from the cause; stop here instead and say why.
    uint64_t wanted = (uint64_t(count) + 1) * 4;
    struct stat info;
    if (fstat(fd, &info) != 0) fail("Can't read trie length");
    if (count == 0) {
        std::fprintf(stderr, "Trie file has no root node: %s\n", path.c_str());
        std::abort();
    }
    if (uint64_t(info.st_size) < wanted) {
        std::fprintf(stderr, "Trie file too short: %s holds %lld bytes, its count promises %llu\n", path.c_str(),
                     static_cast<long long>(info.st_size), static_cast<unsigned long long>(wanted));
        std::abort();
    }

    len = size_t(wanted);
    void* map = mmap(nullptr, len, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) fail("Can't mmap trie file");
    close(fd); // the mapping keeps the file; nothing reads the descriptor again
    rootNode = static_cast<const TrieNode*>(map) + 1;
}

Trie::~Trie() {
    if (munmap(const_cast<TrieNode*>(rootNode - 1), len) != 0) fail("Can't mmunap trie file");
}
