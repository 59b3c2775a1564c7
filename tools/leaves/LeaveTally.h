// What self-play taught about leaves: for every leave kept, how many times it
// was kept and what its keeper's next turn was worth (in hundredths of a
// point). Turned into values as the points above the average next turn, a
// rarely seen leave drawn towards what its parts are worth.
#pragma once

#include "LeaveValues.h"

#include <map>
#include <string>
#include <vector>

class LeaveTally {
  public:
    // `tiles` sorted; `nextTurn` what the keeper's next turn was worth, in
    // hundredths of a point.
    void add(const std::string& tiles, long long nextTurn);
    void merge(const LeaveTally& other);

    // One line per leave ("TILES COUNT HUNDREDTHS", '-' for none), and back.
    std::string text() const;
    static bool fromText(const std::string& text, LeaveTally& tally);

    long long observations() const { return total.count; }
    // How far the next turns after keeping `tiles` (sorted) stand above the
    // average next turn, in points; 0 when it was never kept.
    double aboveAverage(const std::string& tiles) const;
    // Every leave of 1 to `longest` tiles over `kinds`: (n * mean + weight *
    // parts) / (n + weight), with mean the leave's next turns above the
    // average and parts the mean, over each kind it holds, of that single tile's
    // value plus the rest's (nothing for one tile); then `perTile` points for
    // each tile it keeps.
    std::string valuesFile(const std::vector<LeaveValues::Kind>& kinds, int longest, double weight,
                           double perTile) const;

  private:
    struct Sum {
        long long count = 0;
        long long hundredths = 0;
    };
    std::map<std::string, Sum> byLeave;
    Sum total;
};
