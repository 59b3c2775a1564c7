/*
 * Gives each possible leave of a rack its own number, so that its worth is a table lookup and
 * laying tiles is a subtraction. The constructor sets the weights that afterLaying and givenUp
 * rely on.
 */
#include "RackLeaves.h"

#include <array>

RackLeaves::RackLeaves(const std::string& rack, const LeaveValues* values) {
    std::array<int, 256> copies{};
    for (char c : rack)
        ++copies[static_cast<unsigned char>(c)];
    int combinations = 1;
    for (int c = 0; c < 256; ++c)
        if (copies[c]) {
            kinds.push_back({static_cast<Square>(c), copies[c], combinations});
            // For the rack AAB, A weighs 1 and B weighs 3, with 6 combinations in all; number 4 is
            // one A and one B.
            weightOf[c] = combinations;
            combinations *= copies[c] + 1;
        }
    worth.assign(static_cast<size_t>(combinations), 0);
    if (!values) return;
    // The kinds are in ascending order, so each leave is spelt sorted. Keeping
    // the whole rack is no move: its worth is never asked for.
    std::string leave;
    for (int number = 0; number + 1 < combinations; ++number) {
        leave.clear();
        for (const Kind& kind : kinds)
            leave.append(static_cast<size_t>(number / kind.weight % (kind.copies + 1)),
                         static_cast<char>(kind.tile));
        worth[static_cast<size_t>(number)] = values->sortedValue(leave);
    }
}

int RackLeaves::afterLaying(std::span<const CandidateRecord::Tile> laid) const {
    int number = wholeRack();
    // A laid blank weighs as '*', whatever letter it shows.
    for (const CandidateRecord::Tile& tile : laid)
        number -= weightOf[tile.joker() ? '*' : tile.tile()];
    return number;
}

std::string RackLeaves::givenUp(int leave) const {
    std::string tiles;
    // The digit counts the tiles kept, so leave 4 of AAB gives up "A".
    for (const Kind& kind : kinds)
        tiles.append(static_cast<size_t>(kind.copies - leave / kind.weight % (kind.copies + 1)),
                     static_cast<char>(kind.tile));
    return tiles;
}
