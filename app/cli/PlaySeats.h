// The seats of `lexora-cli play`: the --seats list ("bot:LEVEL", "bot:LEVEL:NAME",
// "person" or "person:NAME", comma separated, 2 to 5 of them; the first person is
// the main person), or the seats the set-up screen stored in the settings. Each
// kind of seat is one branch of parseSeat.
#pragma once

#include "SavingParam.h"

#include <optional>
#include <string>
#include <vector>

struct SeatProblem {
    std::string message; // one line, without the "lexora-cli: " prefix
    int status;          // the exit status it calls for
};

// Parses the --seats value. `lexicon` is the game's lexicon base name.
std::vector<SavedPlayerStruct> parseSeats(const std::string& list, const std::string& lexicon,
                                          std::optional<SeatProblem>& problem);
// Checks seats that came from a store (settings or saved game) for what the
// terminal can play.
std::optional<SeatProblem> checkPlayableSeats(const std::vector<SavedPlayerStruct>& seats);
