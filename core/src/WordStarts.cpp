// Working out the word-start marks. A node is marked when it is terminal or a
// letter child of it is marked; its children are the run from its first child to
// the end of that run, and runs are shared (a run starting inside another is the
// tail of it). So alongside each node's mark the pass keeps the "tail" bit: some
// letter node from this one to the end of its run is marked. A node's mark is
// then its terminal bit or the tail bit of its first child, and its tail bit its
// own mark (for a letter) or the tail bit of the next word: one step per node.
#include "WordStarts.h"

#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <utility>

WordStarts::WordStarts(const Trie& trie) {
    const TrieNode* root = trie.root();
    const size_t nodes = trie.length() / sizeof(TrieNode) - 1;
    bits.assign(nodes / 64 + 1, 0);
    // Bit `nodes` of the tail bits stands for "no child": never set. Nothing
    // here branches on the nodes (such branches would mostly be guessed wrong),
    // and the tail bits, read in random order, are bits rather than bytes so
    // that they stay in the processor's cache.
    std::vector<uint64_t> tail(nodes / 64 + 1, 0);
    // The shipped lexicons place children after their parents, so the first pass
    // from the last node back settles everything; a file with backward offsets
    // gets further passes until nothing changes (the marks only ever grow).
    bool backwards = false;
    bool changed = true;
    for (int pass = 0; changed && (pass == 0 || backwards); ++pass) {
        changed = false;
        uint64_t next = 0; // the tail bit of node i + 1
        for (size_t i = nodes; i-- > 0;) {
            const TrieNode& n = root[i];
            const TrieNode* c = n.firstChild();
            const size_t child = c ? static_cast<size_t>(c - root) : nodes;
            backwards = backwards || child <= i;
            const size_t t = child < nodes ? child : nodes;
            const uint64_t was = (bits[i / 64] >> (i % 64)) & 1;
            const uint64_t m = was | uint64_t(n.isTerminal() && i != 0) | ((tail[t / 64] >> (t % 64)) & 1);
            changed = changed || m != was;
            bits[i / 64] |= m << (i % 64);
            next = (m & uint64_t(n.letter() != '#')) | (next & uint64_t(!n.isLastSibling()));
            tail[i / 64] |= next << (i % 64);
        }
    }
}

namespace {

constexpr const char* STARTS_SUFFIX = ".starts";

// Any change to a stored word changes it.
uint64_t checksum(const std::vector<uint64_t>& words) {
    uint64_t h = 0x6C65786F72610001;
    for (uint64_t w : words)
        h = (h ^ w) * 0x9E3779B97F4A7C15 + (h >> 29);
    return h;
}

// The first line of the stored marks: whose they are, how many words follow and their checksum.
std::string header(const std::string& identity, size_t words, uint64_t sum) {
    return "lexicon word starts " + identity + " words " + std::to_string(words) + " sum " +
           std::to_string(sum) + "\n";
}

} // namespace

std::shared_ptr<const WordStarts> WordStarts::stored(const Trie& trie, const std::string& fileName) {
    const std::string& identity = trie.identity();
    if (identity.empty()) return nullptr;
    const size_t words = (trie.length() / sizeof(TrieNode) - 1) / 64 + 1;
    const std::string path = engine::writablePath() + fileName + STARTS_SUFFIX;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto marks = std::shared_ptr<WordStarts>(new WordStarts);
    marks->bits.resize(words);
    const std::string line = header(identity, words, 0);
    std::string head(line.size() + 24, '\0'); // room for any checksum
    ssize_t got = pread(fd, head.data(), head.size(), 0);
    size_t end = got > 0 ? head.find('\n') : std::string::npos;
    const size_t bytes = words * sizeof(uint64_t);
    bool read = end != std::string::npos && end < size_t(got) &&
                pread(fd, marks->bits.data(), bytes, off_t(end + 1)) == ssize_t(bytes);
    struct stat info;
    read = read && fstat(fd, &info) == 0 && size_t(info.st_size) == end + 1 + bytes;
    close(fd);
    if (!read || head.compare(0, end + 1, header(identity, words, checksum(marks->bits))) != 0)
        return nullptr;
    return marks;
}

// Written in place: marks torn by a crash or by a second process writing at the
// same moment fail their checksum or their size, which only costs working them
// out again.
void WordStarts::write(const std::string& path, const std::string& identity) const {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string line = header(identity, bits.size(), checksum(bits));
    const size_t bytes = bits.size() * sizeof(uint64_t);
    bool whole = ::write(fd, line.data(), line.size()) == ssize_t(line.size()) &&
                 ::write(fd, bits.data(), bytes) == ssize_t(bytes);
    close(fd);
    if (!whole) unlink(path.c_str());
}

std::shared_ptr<const WordStarts> WordStarts::of(const Trie& trie, const std::string& fileName) {
    // One entry per lexicon file: a copy made again replaces the entry of its name.
    static std::map<std::string, std::pair<std::string, std::shared_ptr<const WordStarts>>> known;
    const std::string& identity = trie.identity();
    if (identity.empty()) return std::make_shared<const WordStarts>(trie);
    auto it = known.find(fileName);
    if (it != known.end() && it->second.first == identity) return it->second.second;
    std::shared_ptr<const WordStarts> marks = stored(trie, fileName);
    if (!marks) {
        marks = std::make_shared<const WordStarts>(trie);
        marks->write(engine::writablePath() + fileName + STARTS_SUFFIX, identity);
    }
    known[fileName] = {identity, marks};
    return marks;
}
