// What the test and the picture tool ask lexora-cli about the game a session
// plays: the saved game's turns, and a legal placement for the person.
#pragma once

#include "GameSession.h"
#include "GameTable.h"

#include <optional>
#include <string>
#include <vector>

// What `lexora-cli saved` says of the saved game: its turns' kinds and whether
// it can be resumed.
struct SavedGame {
    std::string text;
    std::vector<std::string> kinds; // "placement", "pass", "exchange"
    std::vector<int> scores;
    bool canResume = false;
};

SavedGame readSaved(GameSession& s);

// Waits until the saved game has `turns` turns or can no longer be resumed (the
// game ended): the person's turn is saved, then the computer's after its pause.
SavedGame waitForTurns(GameSession& s, size_t turns);

// The best placement lexora-cli finds for the table's board and rack that lays
// no blank, with the rack slot of each tile; `listing` gets what it printed.
std::optional<PlannedMove> askForMove(GameSession& s, const GameTable& table, std::string& listing);
