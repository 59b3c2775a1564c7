/*
 * Stores and looks up learned values, in hundredths, for the tiles kept after a move. The file
 * holds no leaves, only their values in the order forEachLeave visits them, so write and parse
 * must walk the same kinds in the same order. parse checks the whole file before handing out a
 * table, and forLexicon shares one table per file name. Lookups sort the tiles and pack them into
 * a key; leaves the table cannot hold directly are reduced to ones it can.
 */
#include "LeaveValues.h"

#include "engine/FileUtils.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace {

constexpr char MAGIC[] = "LXLEAVES";
constexpr size_t MAGIC_SIZE = 8;
constexpr int VERSION = 1;

uint32_t fnv1a(std::string_view bytes) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Assembled byte by byte, lowest first, so the result does not depend on the machine's byte order
// or on alignment; appendWord is its mirror.
uint32_t readWord(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void appendWord(std::string& out, uint32_t word) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((word >> (8 * i)) & 0xFF));
}

bool isTileKind(Square c) {
    return c == '*' || (c >= 'A' && c <= 'Z');
}

// The leaves of exactly `length` tiles that extend `prefix` with kinds from
// `from` on, in dictionary order.
void leavesOfLength(const std::vector<LeaveValues::Kind>& kinds, size_t from, int length, std::string& prefix,
                    const std::function<void(std::string_view)>& visit) {
    // Prefixes that run out of kinds before reaching the length are dropped without a visit. The
    // order is part of the file format: with two As and one B, length 2 gives AB and then AA.
    if (static_cast<int>(prefix.size()) == length) {
        visit(prefix);
        return;
    }
    for (size_t k = from; k < kinds.size(); ++k) {
        const size_t before = prefix.size();
        for (int copies = 1; copies <= kinds[k].most && static_cast<int>(prefix.size()) < length; ++copies) {
            prefix.push_back(static_cast<char>(kinds[k].tile));
            // Passing k + 1 keeps each leave in kind order and stops the same set of tiles from
            // coming up twice.
            leavesOfLength(kinds, k + 1, length, prefix, visit);
        }
        // Takes back all the copies added here, so the next kind starts from the caller's prefix.
        prefix.resize(before);
    }
}

} // namespace

void LeaveValues::forEachLeave(const std::vector<Kind>& kinds, int longest,
                               const std::function<void(std::string_view)>& visit) {
    std::string prefix;
    // Shorter leaves come first; the empty leave is never visited, and sortedValue gives it 0.
    for (int length = 1; length <= longest; ++length)
        leavesOfLength(kinds, 0, length, prefix, visit);
}

std::string LeaveValues::write(std::vector<Kind> kinds, int longest,
                               const std::function<int(std::string_view)>& valueOf) {
    // A leave cannot hold more copies than its length, so this loses nothing, and parse refuses
    // larger counts. The kinds must already be distinct and in ascending tile order, which parse
    // also demands.
    for (Kind& kind : kinds)
        kind.most = std::min(kind.most, longest);
    std::string out(MAGIC, MAGIC_SIZE);
    out.push_back(static_cast<char>(VERSION));
    out.push_back(static_cast<char>(longest));
    out.push_back(static_cast<char>(kinds.size()));
    for (const Kind& kind : kinds)
        out.push_back(static_cast<char>(kind.tile));
    for (const Kind& kind : kinds)
        out.push_back(static_cast<char>(kind.most));
    std::string values;
    uint32_t count = 0;
    forEachLeave(kinds, longest, [&](std::string_view leave) {
        // Limited to the range that parse accepts.
        const int v = std::clamp(valueOf(leave), -MOST_HUNDREDTHS, MOST_HUNDREDTHS);
        // Stored as two's complement, low byte first: -300 becomes 0xFED4, written as D4 then FE.
        const auto bits = static_cast<uint16_t>(static_cast<int16_t>(v));
        values.push_back(static_cast<char>(bits & 0xFF));
        values.push_back(static_cast<char>(bits >> 8));
        ++count;
    });
    appendWord(out, count);
    out += values;
    // The sum covers everything before it, header included, since it is taken before its own four
    // bytes are added.
    appendWord(out, fnv1a(out));
    return out;
}

std::shared_ptr<const LeaveValues> LeaveValues::parse(std::string_view bytes, const std::string& name,
                                                      std::string& problem) {
    auto refuse = [&](const std::string& why) {
        problem = name + ": " + why;
        return std::shared_ptr<const LeaveValues>();
    };
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < MAGIC_SIZE || std::memcmp(data, MAGIC, MAGIC_SIZE) != 0)
        return refuse("not a leave file");
    if (bytes.size() < MAGIC_SIZE + 3) return refuse("cut short");
    if (data[MAGIC_SIZE] != VERSION)
        return refuse("leave file version " + std::to_string(data[8]) + ", not 1");
    auto leaves = std::make_shared<LeaveValues>();
    leaves->longestLearned = data[MAGIC_SIZE + 1];
    const size_t kindCount = data[MAGIC_SIZE + 2];
    if (leaves->longestLearned < 1 || leaves->longestLearned > LONGEST)
        return refuse("the longest leave is " + std::to_string(leaves->longestLearned) +
                      " tiles, not 1 to 6");
    if (kindCount < 1 || kindCount > 27) return refuse("the tile kinds are " + std::to_string(kindCount));
    // The fixed part: magic, three single bytes, two bytes per kind and the four-byte count. Two
    // kinds give 8 + 3 + 4 + 4 = 19, and the four bytes added in the next check are the closing
    // sum, so the count can be read within bounds.
    const size_t header = MAGIC_SIZE + 3 + 2 * kindCount + 4;
    if (bytes.size() < header + 4) return refuse("cut short");
    for (size_t k = 0; k < kindCount; ++k) {
        const Square tile = data[MAGIC_SIZE + 3 + k];
        const int most = data[MAGIC_SIZE + 3 + kindCount + k];
        // Ascending order matters beyond tidiness: leaves are visited in kind order and lookups
        // sort by character, so both must agree for the keys to match. '*' sorts before 'A'.
        if (!isTileKind(tile) || (k > 0 && tile <= leaves->kinds.back().tile))
            return refuse("the tile kinds are not distinct tiles in order");
        if (most < 1 || most > leaves->longestLearned)
            return refuse("the copies of a tile kind are not 1 to the longest leave");
        leaves->kindIndex[tile] = static_cast<int>(k);
        leaves->kinds.push_back({tile, most});
    }
    const uint32_t count = readWord(data + header - 4);
    // Checked before the count is trusted to size anything.
    if (bytes.size() != header + 2 * static_cast<size_t>(count) + 4)
        return refuse("its length is not the " + std::to_string(count) + " values it announces");
    if (fnv1a(bytes.substr(0, bytes.size() - 4)) != readWord(data + bytes.size() - 4))
        return refuse("damaged (its check sum does not match)");
    size_t at = header;
    bool sound = true;
    leaves->values.reserve(count);
    forEachLeave(leaves->kinds, leaves->longestLearned, [&](std::string_view leave) {
        // More leaves than values: stop reading before the closing sum is taken for a value. The
        // walk cannot be broken off, so later visits also return here.
        if (at + 2 > header + 2 * static_cast<size_t>(count)) {
            sound = false;
            return;
        }
        const auto v = static_cast<int16_t>(static_cast<uint16_t>(data[at] | data[at + 1] << 8));
        at += 2;
        if (v < -MOST_HUNDREDTHS || v > MOST_HUNDREDTHS) sound = false;
        bool known = true;
        leaves->values.emplace(leaves->keyOf(leave, known), v);
    });
    // Catches the opposite case too, where values are left over once the leaves have run out.
    if (!sound || at != header + 2 * static_cast<size_t>(count))
        return refuse("its values do not fit its tile kinds");
    return leaves;
}

std::shared_ptr<const LeaveValues> LeaveValues::forLexicon(const std::string& lexiconBase,
                                                           std::string& problem) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const LeaveValues>> loaded;
    // Held while loading as well, so threads asking for the same lexicon together read it once and
    // share the table.
    std::lock_guard<std::mutex> lock(guard);
    const std::string name = fileName(lexiconBase);
    if (auto found = loaded.find(name); found != loaded.end()) return found->second;
    std::optional<std::string> bytes = engine::readAsset(name);
    if (!bytes) {
        problem = name + ": missing or unreadable";
        return nullptr;
    }
    std::shared_ptr<const LeaveValues> leaves = parse(*bytes, name, problem);
    // Only successes are kept; after a failure the next call tries the file again.
    if (leaves) loaded[name] = leaves;
    return leaves;
}

// Kind numbers from 1, five bits each: a sorted leave of up to six tiles is one
// word. Tiles beyond the file's kinds or copies are left out (`known` false).
uint32_t LeaveValues::keyOf(std::string_view sorted, bool& known) const {
    uint32_t key = 0;
    int run = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const int k = kindIndex[static_cast<unsigned char>(sorted[i])];
        run = i > 0 && sorted[i] == sorted[i - 1] ? run + 1 : 1;
        if (k < 0 || run > kinds[k].most) {
            known = false;
            continue;
        }
        // Adding 1 keeps the first kind from packing to zero, which would make A and AA the same
        // key: they become 1 and 1 << 5 | 1 = 33. At most 27 kinds fit in five bits, and six tiles
        // use 30 of the 32.
        key = key << 5 | static_cast<uint32_t>(k + 1);
    }
    return key;
}

int LeaveValues::value(std::string_view tiles) const {
    std::string sorted(tiles);
    std::sort(sorted.begin(), sorted.end());
    return sortedValue(sorted);
}

int LeaveValues::sortedValue(const std::string& sorted) const {
    if (sorted.empty()) return 0;
    if (static_cast<int>(sorted.size()) <= longestLearned) {
        bool known = true;
        const uint32_t key = keyOf(sorted, known);
        if (known) {
            auto found = values.find(key);
            return found == values.end() ? 0 : found->second;
        }
        // Tiles the table does not know, and copies beyond a kind's most, count for nothing: with
        // one A learned, AA is valued as A. What remains is known or empty, so this call goes no
        // deeper than one more level.
        std::string part;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const int k = kindIndex[static_cast<unsigned char>(sorted[i])];
            const bool repeat = i > 0 && sorted[i] == sorted[i - 1];
            const int run =
                repeat ? static_cast<int>(std::count(part.begin(), part.end(), sorted[i])) + 1 : 1;
            if (k >= 0 && run <= kinds[k].most) part.push_back(sorted[i]);
        }
        return sortedValue(part);
    }
    // Longer than learned: each distinct tile taken out once, its value added
    // to the rest's, and the mean of those.
    long long sum = 0;
    int ways = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && sorted[i] == sorted[i - 1]) continue;
        std::string rest = sorted;
        rest.erase(i, 1);
        std::string one(1, sorted[i]);
        // Each rest is one tile shorter, so the recursion ends at the learned lengths. For AAB
        // with 2 learned, and AB 100, A 20, AA -50, B 31, the sums are 120 and -19, and the mean
        // of 101 / 2 is cut to 50.
        sum += sortedValue(rest) + sortedValue(one);
        ++ways;
    }
    return static_cast<int>(sum / ways);
}
