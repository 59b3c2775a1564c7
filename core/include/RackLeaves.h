// The worth of every leave one rack allows, worked out once at the start of a
// turn so that judging a candidate costs a few additions. A leave is numbered
// in mixed radix over the rack's kinds of tile: the copies of each kind kept,
// times that kind's weight (the product of (copies + 1) of the kinds before it).
#pragma once

#include "CandidateRecord.h"
#include "GameTypes.h"
#include "LeaveValues.h"

#include <span>
#include <string>
#include <vector>

class RackLeaves {
  public:
    // `values` may be none: every leave is then worth nothing.
    RackLeaves(const std::string& rack, const LeaveValues* values);

    // The number of the leave when every tile is kept, and of the leave left
    // after laying `laid` (a blank counts as '*').
    int wholeRack() const { return static_cast<int>(worth.size()) - 1; }
    int afterLaying(std::span<const CandidateRecord::Tile> laid) const;
    // In hundredths of a point; nothing for the whole rack.
    int value(int leave) const { return worth[static_cast<size_t>(leave)]; }
    // The tiles of the rack that leave `leave` does not keep.
    std::string givenUp(int leave) const;

  private:
    struct Kind {
        Square tile;
        int copies; // on the rack
        int weight;
    };
    std::vector<Kind> kinds;
    std::vector<int> weightOf = std::vector<int>(256, 0);
    std::vector<int> worth;
};
