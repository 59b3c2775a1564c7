// What the tiles a move keeps on the rack (its leave) are worth to the player
// who keeps them, in hundredths of a point: learned by self-play for one lexicon
// (tools/leaves) and shipped as "<lexicon>.leaves". The Champion adds it to a
// move's score.
//
// File, little-endian:
//   8 bytes   "LXLEAVES"
//   1 byte    format version, 1
//   1 byte    L, the longest leave the file holds (1 to 6)
//   1 byte    K, the number of tile kinds (1 to 27)
//   K bytes   the kinds in ascending byte order, each 'A'-'Z' or '*'
//   K bytes   for each kind, the most copies of it a leave may hold (1 to L)
//   4 bytes   N, the number of values that follow
//   N * 2     the values, signed, one per leave of 1 to L tiles in the order
//             forEachLeave lists them; N must be that order's count
//   4 bytes   FNV-1a hash of every byte before it
// A leave longer than L is valued from its parts (see value()); one holding a
// tile the file does not know, or more copies than it allows, is worth what its
// known part is worth.
#pragma once

#include "GameTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LeaveValues {
  public:
    struct Kind {
        Square tile;
        int most; // copies of it a leave may hold
    };

    static constexpr int LONGEST = 6;
    static constexpr int MOST_HUNDREDTHS = 20000; // no leave is worth more than 200 points either way

    // The asset of a lexicon: "<base>.leaves".
    static std::string fileName(const std::string& lexiconBase) { return lexiconBase + ".leaves"; }

    // The values of the bytes of a leave file, or none when they are not one;
    // `problem` then says why, as "NAME: reason".
    static std::shared_ptr<const LeaveValues> parse(std::string_view bytes, const std::string& name,
                                                    std::string& problem);
    // The lexicon's leave file from the assets, read once per process and shared.
    // None when it is missing or damaged, `problem` naming the file and the fault.
    static std::shared_ptr<const LeaveValues> forLexicon(const std::string& lexiconBase,
                                                         std::string& problem);

    // Every leave of 1 to `longest` tiles over `kinds` (ascending), each as its
    // sorted tiles: by length, then in dictionary order.
    static void forEachLeave(const std::vector<Kind>& kinds, int longest,
                             const std::function<void(std::string_view)>& visit);
    // A whole file, each leave's value (hundredths, clamped to MOST_HUNDREDTHS)
    // asked of `valueOf` in forEachLeave's order; no kind holds more copies
    // than `longest`.
    static std::string write(std::vector<Kind> kinds, int longest,
                             const std::function<int(std::string_view)>& valueOf);

    // The worth of `tiles` (any order; '*' a blank), in hundredths of a point; 0
    // for none. A leave longer than the file's longest is the mean, over each
    // kind of tile it holds, of one such tile's value plus the value of the rest.
    int value(std::string_view tiles) const;
    // The same for tiles already in ascending byte order.
    int sortedValue(const std::string& sorted) const;
    int longest() const { return longestLearned; }

  private:
    uint32_t keyOf(std::string_view sorted, bool& known) const;

    int longestLearned = 0;
    std::vector<Kind> kinds;
    std::vector<int> kindIndex = std::vector<int>(256, -1); // per byte, its place in `kinds`
    std::unordered_map<uint32_t, int16_t> values;           // by the packed kind numbers of a sorted leave
};
