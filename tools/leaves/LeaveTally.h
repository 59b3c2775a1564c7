// What self-play taught about leaves: for every leave kept, how many times it
// was kept and the points its keeper scored on their next turn. Turned into
// values as the points above the average next turn, a rarely seen leave drawn
// towards what its parts are worth.
#pragma once

#include "LeaveValues.h"

#include <map>
#include <string>
#include <vector>

class LeaveTally {
  public:
    // `tiles` sorted; `nextScore` the keeper's score on their next turn.
    void add(const std::string& tiles, int nextScore);
    void merge(const LeaveTally& other);

    // One line per leave ("TILES COUNT POINTS", '-' for none), and back.
    std::string text() const;
    static bool fromText(const std::string& text, LeaveTally& tally);

    long long observations() const { return total.count; }
    // Every leave of 1 to `longest` tiles over `kinds`: (n * mean + weight *
    // parts) / (n + weight), with mean the leave's next turns above the
    // average and parts the mean, over each kind it holds, of that single tile's
    // value plus the rest's (nothing for one tile).
    std::string valuesFile(const std::vector<LeaveValues::Kind>& kinds, int longest, double weight) const;

  private:
    struct Sum {
        long long count = 0;
        long long points = 0;
    };
    std::map<std::string, Sum> byLeave;
    Sum total;
};
