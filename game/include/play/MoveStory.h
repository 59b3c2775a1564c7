// The short texts that tell a player what happened on the board and what the
// tiles laid now would do: the header's line for the last turn ("Alex: OUZEL
// 26", a pass or an exchange named) and the badge beside the play button (the
// score, or why the tiles are not a move yet). In the interface's language.
#pragma once

#include "MoveCheck.h"
#include "MoveHistory.h"

#include <string>

namespace MoveStory {

// The row's seat named `name`, what the turn was and its points.
std::string turnLine(const HistoryRow& row, const std::string& name);

// What the badge says of a check already run: the points of an accepted move,
// or the first rule broken (the first word not in the lexicon by name).
std::string badgeText(const MoveCheck& check);

} // namespace MoveStory
