#include "LeaveTally.h"

#include <cstdio>
#include <sstream>
#include <unordered_map>

void LeaveTally::add(const std::string& tiles, int nextScore) {
    Sum& sum = byLeave[tiles];
    ++sum.count;
    sum.points += nextScore;
    ++total.count;
    total.points += nextScore;
}

void LeaveTally::merge(const LeaveTally& other) {
    for (const auto& [tiles, sum] : other.byLeave) {
        Sum& mine = byLeave[tiles];
        mine.count += sum.count;
        mine.points += sum.points;
    }
    total.count += other.total.count;
    total.points += other.total.points;
}

std::string LeaveTally::text() const {
    std::string out;
    char line[64];
    for (const auto& [tiles, sum] : byLeave) {
        std::snprintf(line, sizeof line, " %lld %lld\n", sum.count, sum.points);
        out += tiles.empty() ? "-" : tiles;
        out += line;
    }
    return out;
}

bool LeaveTally::fromText(const std::string& text, LeaveTally& tally) {
    std::istringstream in(text);
    std::string tiles;
    long long count = 0, points = 0;
    while (in >> tiles >> count >> points) {
        if (tiles == "-") tiles.clear();
        Sum& sum = tally.byLeave[tiles];
        sum.count += count;
        sum.points += points;
        tally.total.count += count;
        tally.total.points += points;
    }
    return in.eof();
}

std::string LeaveTally::valuesFile(const std::vector<LeaveValues::Kind>& kinds, int longest,
                                   double weight) const {
    const double average =
        total.count ? static_cast<double>(total.points) / static_cast<double>(total.count) : 0;
    // Shorter leaves come first in the file's order, so every part is known
    // when a leave needs it.
    std::unordered_map<std::string, double> value;
    auto valueOf = [&](std::string_view leave) {
        const std::string tiles(leave);
        double parts = 0;
        if (tiles.size() > 1) {
            int ways = 0;
            for (size_t i = 0; i < tiles.size(); ++i) {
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
            const double mean = static_cast<double>(found->second.points) / n - average;
            v = (n * mean + weight * parts) / (n + weight);
        }
        value[tiles] = v;
        return static_cast<int>(v * 100 + (v < 0 ? -0.5 : 0.5));
    };
    return LeaveValues::write(kinds, longest, valueOf);
}
