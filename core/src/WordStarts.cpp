// Working out the word-start marks. A node is marked when it is terminal or a
// letter child of it is marked; its children are the run from its first child to
// the end of that run, and runs are shared (a run starting inside another is the
// tail of it). So alongside each node's mark the pass keeps the "tail" bit: some
// letter node from this one to the end of its run is marked. A node's mark is
// then its terminal bit or the tail bit of its first child, and its tail bit its
// own mark (for a letter) or the tail bit of the next word: one step per node.
#include "WordStarts.h"

#include "HomeFiles.h"

#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

WordStarts::WordStarts(const Trie& trie) {
    const TrieNode* root = trie.root();
    const size_t nodes = trie.length() / sizeof(TrieNode) - 1;
    bits.assign(nodes / 64 + 1, 0);
    // Bit `nodes` of the tail bits stands for "no child": never set. Nothing
    // here branches on the nodes (such branches would mostly be guessed wrong),
    // the tail bits, read in random order, are bits rather than bytes so that
    // they stay in the processor's cache, and the 64-node word being worked out
    // stays in registers until it is done (a child in it is read from there).
    std::vector<uint64_t> tail(nodes / 64 + 1, 0);
    // The shipped lexicons place children after their parents, so the first pass
    // from the last node back settles everything; a file with backward offsets
    // gets further passes until nothing changes (the marks only ever grow).
    bool backwards = false;
    bool changed = true;
    for (int pass = 0; changed && (pass == 0 || backwards); ++pass) {
        changed = false;
        uint64_t next = 0; // the tail bit of node i + 1
        for (size_t w = bits.size(); w-- > 0;) {
            uint64_t marks = bits[w];
            uint64_t tails = tail[w];
            const size_t end = std::min(nodes, w * 64 + 64);
            for (size_t i = end; i-- > w * 64;) {
                const TrieNode& n = root[i];
                const TrieNode* c = n.firstChild();
                const size_t child = c ? static_cast<size_t>(c - root) : nodes;
                backwards = backwards || child <= i;
                const size_t t = child < nodes ? child : nodes;
                const uint64_t here = uint64_t(0) - uint64_t(t / 64 == w);
                const uint64_t childTails = (tails & here) | (tail[t / 64] & ~here);
                const uint64_t was = (marks >> (i % 64)) & 1;
                const uint64_t m = was | uint64_t(n.isTerminal() && i != 0) | ((childTails >> (t % 64)) & 1);
                marks |= m << (i % 64);
                next = (m & uint64_t(n.letter() != '#')) | (next & uint64_t(!n.isLastSibling()));
                tails |= next << (i % 64);
            }
            changed = changed || marks != bits[w];
            bits[w] = marks;
            tail[w] = tails;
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
    struct stat info;
    int fd = openRegularFile(path, info);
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
    read = read && size_t(info.st_size) == end + 1 + bytes;
    close(fd);
    if (!read || head.compare(0, end + 1, header(identity, words, checksum(marks->bits))) != 0)
        return nullptr;
    return marks;
}

// Written durably, and only for a copy that is on disk (the copy is synced before
// the lexicon is opened). Marks that cannot be written (a full disk, a read-only
// home) only cost working them out again.
void WordStarts::write(const std::string& directory, const std::string& name,
                       const std::string& identity) const {
    std::string bytes = header(identity, bits.size(), checksum(bits));
    bytes.append(reinterpret_cast<const char*>(bits.data()), bits.size() * sizeof(uint64_t));
    writeFileDurably(directory, name, bytes);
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
        marks->write(engine::writablePath(), fileName + STARTS_SUFFIX, identity);
    }
    known[fileName] = {identity, marks};
    return marks;
}
