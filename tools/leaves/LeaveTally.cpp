/*
 * Sums next-turn scores per leave and over all leaves, and turns the sums into a leave-value
 * table. Counts and hundredths stay integers, so tallies can be merged or saved as text and read
 * back without rounding; division waits until a value is asked for. Whatever adds to a leave adds
 * the same to the total, which supplies the average.
 */
#include "LeaveTally.h"

#include <cstdio>
#include <sstream>
#include <unordered_map>

void LeaveTally::add(const std::string& tiles, long long nextTurn) {
    Sum& sum = byLeave[tiles];
    ++sum.count;
    sum.hundredths += nextTurn;
    ++total.count;
    total.hundredths += nextTurn;
}

namespace {

// 250 hundredths over 2 turns give 1.25 points; a zero count gives 0 instead of dividing by it.
double pointsOf(long long hundredths, long long count) {
    return count ? static_cast<double>(hundredths) / 100.0 / static_cast<double>(count) : 0;
}

} // namespace

double LeaveTally::aboveAverage(const std::string& tiles) const {
    const auto found = byLeave.find(tiles);
    if (found == byLeave.end()) return 0;
    return pointsOf(found->second.hundredths, found->second.count) - pointsOf(total.hundredths, total.count);
}

void LeaveTally::merge(const LeaveTally& other) {
    for (const auto& [tiles, sum] : other.byLeave) {
        Sum& mine = byLeave[tiles];
        mine.count += sum.count;
        mine.hundredths += sum.hundredths;
    }
    total.count += other.total.count;
    total.hundredths += other.total.hundredths;
}

std::string LeaveTally::text() const {
    std::string out;
    char line[64];
    for (const auto& [tiles, sum] : byLeave) {
        std::snprintf(line, sizeof line, " %lld %lld\n", sum.count, sum.hundredths);
        // An empty name would vanish when fromText reads by whitespace, and the count would be
        // taken for the tiles.
        out += tiles.empty() ? "-" : tiles;
        out += line;
    }
    return out;
}

// Adds to what the tally already holds; lines read before a malformed number stay in it.
bool LeaveTally::fromText(const std::string& text, LeaveTally& tally) {
    std::istringstream in(text);
    std::string tiles;
    long long count = 0, hundredths = 0;
    while (in >> tiles >> count >> hundredths) {
        if (tiles == "-") tiles.clear();
        Sum& sum = tally.byLeave[tiles];
        sum.count += count;
        sum.hundredths += hundredths;
        tally.total.count += count;
        tally.total.hundredths += hundredths;
    }
    return in.eof();
}

std::string LeaveTally::valuesFile(const std::vector<LeaveValues::Kind>& kinds, int longest, double weight,
                                   double perTile) const {
    const double average = pointsOf(total.hundredths, total.count);
    // Shorter leaves come first in the file's order, so every part is known
    // when a leave needs it.
    std::unordered_map<std::string, double> value;
    auto valueOf = [&](std::string_view leave) {
        const std::string tiles(leave);
        double parts = 0;
        if (tiles.size() > 1) {
            int ways = 0;
            for (size_t i = 0; i < tiles.size(); ++i) {
                // Equal tiles are adjacent in a sorted leave, so each kind counts once: AAB
                // averages A with AB and B with AA.
                if (i > 0 && tiles[i] == tiles[i - 1]) continue;
                std::string rest = tiles;
                rest.erase(i, 1);
                parts += value[rest] + value[std::string(1, tiles[i])];
                ++ways;
            }
            parts /= ways;
        }
        double v = parts;
        if (auto found = byLeave.find(tiles); found != byLeave.end()) {
            const double n = static_cast<double>(found->second.count);
            const double mean = pointsOf(found->second.hundredths, found->second.count) - average;
            // With weight 30, parts 0 and 10 sightings averaging +4, v is 40 / 40 = 1.
            v = (n * mean + weight * parts) / (n + weight);
        }
        // Stored before perTile is added, so longer leaves don't inherit that bonus through their
        // parts.
        value[tiles] = v;
        v += perTile * static_cast<double>(tiles.size());
        // Rounds to hundredths, halves away from zero, since the cast truncates.
        return static_cast<int>(v * 100 + (v < 0 ? -0.5 : 0.5));
    };
    return LeaveValues::write(kinds, longest, valueOf);
}
