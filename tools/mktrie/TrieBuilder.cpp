// Builds the lexicon graph from a word list.
//
// Every stored string (each word, and each of its split forms around '#') is
// generated, sorted as unsigned bytes and fed in order to an incremental
// minimiser: only the path of the last string is still open, and as soon as a
// node's run of children can no longer change it is looked up in a hash table
// of finished runs and replaced by the stored copy when one exists. A run is the
// unit of sharing because the file format points a parent at a whole sibling
// run; two runs are equal when their letters, terminal bits and child runs are.
// Memory stays proportional to the finished graph, and no sub-graphs are ever
// compared pairwise.
#include "TrieBuilder.h"

#include "Trie.h"
#include "engine/Assert.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char SEPARATOR = '#';
// Longer entries cannot be laid on any board, and each word costs the square
// of its length in split forms: a cap keeps a stray huge line from exhausting memory.
constexpr size_t MAX_WORD_LENGTH = 63;

std::string describeByte(unsigned char c) {
    char buffer[16];
    if (c >= 0x20 && c < 0x7F)
        std::snprintf(buffer, sizeof buffer, "'%c'", c);
    else
        std::snprintf(buffer, sizeof buffer, "byte 0x%02X", c);
    return buffer;
}

// Empty when `word` is a valid list entry, else why not.
std::string wordProblem(std::string_view word) {
    if (word.empty()) return "empty word";
    if (word.size() > MAX_WORD_LENGTH)
        return "word longer than " + std::to_string(MAX_WORD_LENGTH) + " letters";
    for (unsigned char c : word)
        if (c < 'A' || c > 'Z') return describeByte(c) + " is not a letter A-Z";
    // A word is two letters or more: a lexicon holding a one-letter word would let
    // the computer player open the game with a single tile.
    if (word.size() == 1)
        return "one-letter word \"" + std::string(word) + "\" (words have two letters or more)";
    return {};
}

// An edge of the graph before layout: letter, terminal bit and the id of the
// child run (0: no children), packed so a run hashes and compares as integers.
using Edge = uint64_t;
Edge makeEdge(unsigned char letter, bool terminal, uint32_t child) {
    return Edge(child) << 9 | Edge(terminal) << 8 | letter;
}
unsigned char edgeLetter(Edge e) {
    return static_cast<unsigned char>(e & 0xFF);
}
bool edgeTerminal(Edge e) {
    return (e >> 8) & 1;
}
uint32_t edgeChild(Edge e) {
    return uint32_t(e >> 9);
}

// The finished runs, each stored once; ids start at 1 in the order of registration,
// so a run's children always have smaller ids than the run itself.
class RunRegistry {
  public:
    RunRegistry() : starts{0, 0}, slots(1 << 16, 0) {}

    uint32_t add(const std::vector<Edge>& run) {
        if (run.empty()) return 0;
        uint64_t h = hash(run.data(), run.size());
        size_t mask = slots.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            uint32_t id = slots[i];
            if (id == 0) break;
            if (equals(id, run)) return id;
        }
        uint32_t id = uint32_t(starts.size() - 1);
        pool.insert(pool.end(), run.begin(), run.end());
        starts.push_back(uint32_t(pool.size()));
        insert(id, h);
        if (2 * count() > slots.size()) grow();
        return id;
    }

    size_t count() const { return starts.size() - 2; }
    size_t edgeCount() const { return pool.size(); }
    const Edge* begin(uint32_t id) const { return pool.data() + starts[id]; }
    size_t length(uint32_t id) const { return starts[id + 1] - starts[id]; }

  private:
    static uint64_t hash(const Edge* e, size_t n) {
        uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
        for (size_t i = 0; i < n; ++i) {
            h ^= e[i];
            h *= 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        return h;
    }

    bool equals(uint32_t id, const std::vector<Edge>& run) const {
        return length(id) == run.size() && std::equal(run.begin(), run.end(), begin(id));
    }

    void insert(uint32_t id, uint64_t h) {
        size_t mask = slots.size() - 1;
        size_t i = h & mask;
        while (slots[i] != 0)
            i = (i + 1) & mask;
        slots[i] = id;
    }

    void grow() {
        slots.assign(slots.size() * 2, 0);
        for (uint32_t id = 1; id <= count(); ++id)
            insert(id, hash(begin(id), length(id)));
    }

    std::vector<Edge> pool;
    std::vector<uint32_t> starts; // starts[id]..starts[id + 1] in pool; starts[0] unused
    std::vector<uint32_t> slots;  // open addressing, 0 = free
};

// Takes the stored strings in ascending order and registers each run as soon
// as it is complete, i.e. when the next string leaves its branch.
class Minimiser {
  public:
    explicit Minimiser(RunRegistry& registry) : registry(registry), open(1) {}

    void add(std::string_view s) {
        size_t common = 0;
        while (common < s.size() && common < previous.size() && s[common] == previous[common])
            ++common;
        if (common == s.size() && common == previous.size()) return; // a duplicate
        closeDownTo(common);
        if (open.size() < s.size() + 1) open.resize(s.size() + 1);
        for (size_t d = common; d < s.size(); ++d)
            open[d].push_back(makeEdge(static_cast<unsigned char>(s[d]), d + 1 == s.size(), 0));
        previous.assign(s);
    }

    // The root run's id.
    uint32_t finish() {
        closeDownTo(0);
        return registry.add(open[0]);
    }

  private:
    void closeDownTo(size_t depth) {
        for (size_t d = previous.size(); d > depth; --d) {
            uint32_t id = registry.add(open[d]);
            open[d].clear();
            Edge& parent = open[d - 1].back();
            parent = makeEdge(edgeLetter(parent), edgeTerminal(parent), id);
        }
    }

    RunRegistry& registry;
    std::vector<std::vector<Edge>> open; // open[d]: the run below the open node at depth d
    std::string previous;
};

// Every stored string of the list, in ascending unsigned-byte order, fed to
// the minimiser. Each string is packed big-endian into K 64-bit words, padded
// with zero bytes (which sort before every letter, so a prefix comes first):
// sorting millions of fixed-size keys is several times faster than sorting
// the strings through pointers.
template <size_t K> uint32_t minimiseStrings(const std::vector<std::string>& words, RunRegistry& registry) {
    using Key = std::array<uint64_t, K>;
    std::vector<Key> keys;
    size_t count = 0;
    for (const std::string& w : words)
        count += w.size();
    keys.reserve(count);
    char buffer[8 * K];
    auto push = [&](size_t n) {
        Key key{};
        for (size_t i = 0; i < n; ++i)
            key[i / 8] |= uint64_t(static_cast<unsigned char>(buffer[i])) << (56 - 8 * (i % 8));
        keys.push_back(key);
    };
    for (const std::string& w : words) {
        std::memcpy(buffer, w.data(), w.size());
        push(w.size());
        for (size_t k = 1; k < w.size(); ++k) {
            size_t n = 0;
            for (size_t i = k; i < w.size(); ++i)
                buffer[n++] = w[i];
            buffer[n++] = SEPARATOR;
            for (size_t i = k; i-- > 0;)
                buffer[n++] = w[i];
            push(n);
        }
    }
    std::sort(keys.begin(), keys.end());

    Minimiser minimiser(registry);
    for (const Key& key : keys) {
        size_t n = 0;
        for (size_t i = 0; i < 8 * K; ++i) {
            char c = char((key[i / 8] >> (56 - 8 * (i % 8))) & 0xFF);
            if (c == 0) break;
            buffer[n++] = c;
        }
        minimiser.add(std::string_view(buffer, n));
    }
    return minimiser.finish();
}

// Lays the runs out after the root, level by level: a run's level is one more
// than the deepest of the runs that point at it, so parents always come before
// their children and every offset points forwards. Within a level the runs keep
// the order of the first nodes that point at them, so the child runs of sibling
// letters lie side by side. The search tries the letters of a node one after
// another, so the nodes it reads next are mostly in the cache lines and pages it
// has just read, and the top levels, which every search walks, form one compact
// block instead of being spread over the whole file. Each edge becomes the node
// of its letter, holding the letters of its child run and the offset to it.
bool layOut(const RunRegistry& registry, uint32_t rootRun, std::vector<uint32_t>& file, std::string& error) {
    const size_t runs = registry.count();
    // A run's children have smaller ids than the run, so one pass downwards
    // settles every level.
    std::vector<uint32_t> level(runs + 1, 0);
    level[rootRun] = 1;
    uint32_t deepest = 1;
    for (uint32_t id = uint32_t(runs); id >= 1; --id) {
        if (level[id] == 0) continue; // not reached from the root
        deepest = std::max(deepest, level[id]);
        const Edge* e = registry.begin(id);
        for (size_t i = 0; i < registry.length(id); ++i)
            if (const uint32_t child = edgeChild(e[i])) level[child] = std::max(level[child], level[id] + 1);
    }
    std::vector<std::vector<uint32_t>> byLevel(deepest + 1);
    for (uint32_t id = 1; id <= runs; ++id)
        if (level[id]) byLevel[level[id]].push_back(id);
    std::vector<uint64_t> position(runs + 1, 0);
    std::vector<uint64_t> firstPointer(runs + 1, UINT64_MAX);
    firstPointer[rootRun] = 0;
    uint64_t next = 1;
    for (std::vector<uint32_t>& runsOfLevel : byLevel) {
        // Every run that points at one of this level lies on an earlier level, laid already.
        std::sort(runsOfLevel.begin(), runsOfLevel.end(),
                  [&](uint32_t a, uint32_t b) { return firstPointer[a] < firstPointer[b]; });
        for (uint32_t id : runsOfLevel) {
            position[id] = next;
            const Edge* e = registry.begin(id);
            for (size_t i = 0; i < registry.length(id); ++i)
                if (const uint32_t child = edgeChild(e[i]))
                    firstPointer[child] = std::min(firstPointer[child], next + i);
            next += registry.length(id);
        }
    }
    if (next > TrieNode::OFFSET) {
        error = "the list is too large for the lexicon format: " + std::to_string(next) +
                " nodes, beyond the 30-bit offsets";
        return false;
    }
    // Per run, its letters and whether one of its letter nodes starts a word; a
    // run's children have smaller ids, so one pass upwards settles them.
    std::vector<uint32_t> letters(runs + 1, 0);
    std::vector<bool> startsWord(runs + 1, false);
    auto nodeStartsWord = [&](Edge e) { return edgeTerminal(e) || startsWord[edgeChild(e)]; };
    for (uint32_t id = 1; id <= runs; ++id) {
        const Edge* e = registry.begin(id);
        for (size_t i = 0; i < registry.length(id); ++i) {
            letters[id] |= TrieNode::bitOf(edgeLetter(e[i]));
            if (edgeLetter(e[i]) != SEPARATOR && nodeStartsWord(e[i])) startsWord[id] = true;
        }
    }
    file.assign(TRIE_HEADER_BYTES / 4 + 2 * next, 0);
    file[0] = TRIE_MAGIC;
    file[1] = TRIE_FORMAT;
    file[2] = uint32_t(next);
    auto setNode = [&](uint64_t at, uint32_t childRun, bool terminal, bool starts) {
        uint32_t* node = &file[TRIE_HEADER_BYTES / 4 + 2 * at];
        node[0] = letters[childRun];
        node[1] = (childRun ? uint32_t(position[childRun] - at) : 0) | (terminal ? TrieNode::TERMINAL : 0) |
                  (starts ? TrieNode::STARTS_WORD : 0);
    };
    setNode(0, rootRun, false, startsWord[rootRun]);
    for (uint32_t id = 1; id <= runs; ++id) {
        const Edge* e = registry.begin(id);
        for (size_t i = 0; i < registry.length(id); ++i)
            setNode(position[id] + i, edgeChild(e[i]), edgeTerminal(e[i]), nodeStartsWord(e[i]));
    }
    file[3] = Trie::checksum(file.data() + TRIE_HEADER_BYTES / 4, next);
    return true;
}

// --- Checking a built file -------------------------------------------------

// Structure first, so that the lookups below can follow pointers blindly.
// The load-time check, and an exact count: a file we write has nothing after its nodes.
bool checkStructure(const std::vector<uint32_t>& file, std::string& error) {
    if (file.size() < TRIE_HEADER_BYTES / 4 || file[2] != (file.size() - TRIE_HEADER_BYTES / 4) / 2 ||
        file.size() % 2 != 0) {
        error = "the node count does not match the file's length";
        return false;
    }
    error = Trie::structureProblem(
        std::string_view(reinterpret_cast<const char*>(file.data()), file.size() * sizeof(uint32_t)));
    return error.empty();
}

bool stored(const TrieNode* root, std::string_view s) {
    const TrieNode* n = root;
    for (unsigned char c : s)
        if (!(n = n->child(c))) return false;
    return n->isTerminal();
}

std::string splitForm(std::string_view w, size_t k) {
    std::string s(w.substr(k));
    s.push_back(SEPARATOR);
    for (size_t i = k; i-- > 0;)
        s.push_back(w[i]);
    return s;
}

// Number of stored strings below `node` (its children and down); each node's
// count is worked out once. Children lie after their parents, so this ends.
uint64_t countStrings(const TrieNode* node, const TrieNode* base, std::vector<int64_t>& memo) {
    int64_t& slot = memo[size_t(node - base)];
    if (slot >= 0) return uint64_t(slot);
    uint64_t sum = 0;
    for (uint32_t rest = node->childLetters(); rest; rest &= rest - 1) {
        const TrieNode* c = node->childFor(lowestBit(rest));
        sum += c->isTerminal() + countStrings(c, base, memo);
    }
    slot = int64_t(sum);
    return sum;
}

// Whether the word-start bit of every node is as its definition says: a whole
// word ends at or below it through letters alone. The root is nobody's word.
bool wordStartsHold(const TrieNode* root, size_t count, std::string& error) {
    std::vector<signed char> known(count, -1);
    auto starts = [&](auto& self, const TrieNode* n) -> bool {
        signed char& k = known[size_t(n - root)];
        if (k >= 0) return k;
        bool s = n != root && n->isTerminal();
        for (uint32_t rest = n->childLetters() & ~TRIE_SEPARATOR_BIT; rest && !s; rest &= rest - 1)
            s = self(self, n->childFor(lowestBit(rest)));
        k = s;
        return s;
    };
    for (size_t i = 1; i < count; ++i)
        if (starts(starts, root + i) != root[i].startsWord()) {
            error = "node " + std::to_string(i) + " has a wrong word-start bit";
            return false;
        }
    return true;
}

bool readWhole(const std::string& path, std::string& content, std::string& error) {
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) {
        error = path + ": " + (errno ? std::strerror(errno) : "cannot open");
        return false;
    }
    char buffer[1 << 16];
    int got;
    while ((got = gzread(in, buffer, sizeof buffer)) > 0)
        content.append(buffer, size_t(got));
    int code = Z_OK;
    const char* message = got < 0 ? gzerror(in, &code) : nullptr;
    std::string reason = message ? message : "";
    // A compressed list cut short reads as its first part without a read error; only
    // the close tells, and building from it would ship a lexicon missing words.
    bool cutShort = gzclose(in) == Z_BUF_ERROR;
    if (got < 0) {
        error = path + ": " + (code == Z_ERRNO ? std::strerror(errno) : reason);
        return false;
    }
    if (cutShort) {
        error = path + ": the compressed list is cut short";
        return false;
    }
    return true;
}

} // namespace

bool buildTrie(const std::vector<std::string>& words, std::vector<uint32_t>& file, std::string& error) {
    for (size_t i = 0; i < words.size(); ++i) {
        std::string problem = wordProblem(words[i]);
        if (!problem.empty()) {
            error = "word " + std::to_string(i + 1) + ": " + problem;
            return false;
        }
    }
    size_t longest = 0;
    for (const std::string& w : words)
        longest = std::max(longest, w.size());
    RunRegistry registry;
    // A split form is one byte longer than its word.
    uint32_t rootRun = longest + 1 <= 16   ? minimiseStrings<2>(words, registry)
                       : longest + 1 <= 32 ? minimiseStrings<4>(words, registry)
                                           : minimiseStrings<8>(words, registry);
    return layOut(registry, rootRun, file, error);
}

std::vector<uint32_t> buildTrie(const std::vector<std::string>& words) {
    std::vector<uint32_t> file;
    std::string error;
    bool built = buildTrie(words, file, error);
    if (!built) std::fprintf(stderr, "buildTrie: %s\n", error.c_str());
    LEXORA_ASSERT(built);
    return file;
}

bool verifyTrie(const std::vector<uint32_t>& file, const std::vector<std::string>& words,
                std::string& error) {
    if (!checkStructure(file, error)) return false;
    const auto* root = reinterpret_cast<const TrieNode*>(file.data() + TRIE_HEADER_BYTES / 4);
    const size_t count = file[2];
    if (!wordStartsHold(root, count, error)) return false;

    std::vector<std::string> sorted(words);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    uint64_t expected = 0;
    for (const std::string& w : sorted) {
        expected += w.size();
        if (!stored(root, w)) {
            error = "the word " + w + " is missing";
            return false;
        }
        for (size_t k = 1; k < w.size(); ++k) {
            std::string s = splitForm(w, k);
            if (!stored(root, s)) {
                error = "the split form " + s + " of " + w + " is missing";
                return false;
            }
        }
    }

    // Non-words: each word with one letter changed, at a position and to a
    // letter that vary from word to word.
    for (size_t i = 0; i < sorted.size(); ++i) {
        std::string w = sorted[i];
        size_t at = (i * 7) % w.size();
        w[at] = char('A' + (w[at] - 'A' + 1 + i % 25) % 26);
        if (std::binary_search(sorted.begin(), sorted.end(), w)) continue;
        if (stored(root, w) || (w.size() > 1 && stored(root, splitForm(w, w.size() / 2)))) {
            error = "the non-word " + w + " is accepted";
            return false;
        }
    }

    // No string beyond the list's own: count every terminal path.
    std::vector<int64_t> memo(count, -1);
    const uint64_t total = countStrings(root, root, memo);
    if (total != expected) {
        error = "the file holds " + std::to_string(total) + " strings, the list makes " +
                std::to_string(expected);
        return false;
    }
    return true;
}

bool writeTrieFile(const std::string& path, const std::vector<std::string>& words, std::string& error) {
    std::vector<uint32_t> file;
    if (!buildTrie(words, file, error)) return false;
    if constexpr (std::endian::native == std::endian::big)
        for (uint32_t& w : file)
            w = __builtin_bswap32(w);

    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot create a file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; a lexicon is data anyone may read.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* out = fdopen(fd, "wb");
    bool written = out && std::fwrite(file.data(), 4, file.size(), out) == file.size();
    int savedErrno = errno;
    if (out) {
        if (std::fclose(out) != 0 && written) {
            written = false;
            savedErrno = errno;
        }
    } else {
        close(fd);
    }
    auto fail = [&](const std::string& why) {
        std::remove(temp.c_str());
        error = why;
        return false;
    };
    if (!written) return fail("cannot write " + temp + ": " + std::strerror(savedErrno));

    // Check the bytes that reached the disk, not the ones in memory.
    std::string back;
    if (!readWhole(temp, back, error)) return fail(error);
    if (back.size() != file.size() * 4) return fail(temp + ": short write");
    std::vector<uint32_t> reread(file.size());
    std::memcpy(reread.data(), back.data(), back.size());
    if constexpr (std::endian::native == std::endian::big)
        for (uint32_t& w : reread)
            w = __builtin_bswap32(w);
    if (!verifyTrie(reread, words, error)) return fail("check of the written file failed: " + error);

    if (std::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot rename " + temp + " to " + path + ": " + std::strerror(errno));
    return true;
}

bool readWordList(const std::string& path, std::vector<std::string>& words, std::string& error) {
    std::string content;
    errno = 0;
    if (!readWhole(path, content, error)) return false;
    words.clear();
    size_t line = 0;
    for (size_t start = 0; start < content.size();) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        ++line;
        std::string_view word(content.data() + start, end - start);
        if (!word.empty() && word.back() == '\r') word.remove_suffix(1); // lists saved with CRLF
        std::string problem = wordProblem(word);
        if (!problem.empty()) {
            error = path + ":" + std::to_string(line) + ": " + problem;
            return false;
        }
        words.emplace_back(word);
        start = end + 1;
    }
    if (words.empty()) {
        error = path + ": the list holds no word";
        return false;
    }
    return true;
}
