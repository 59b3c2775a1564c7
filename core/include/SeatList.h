// The one check of a stored seat list, for the seats of a saved game and for the
// set-up's seats a new game is played with: a list the check before a resume
// would refuse is never played, so no game is saved that cannot be resumed.
#pragma once

#include <string>

// Why the seat list `text` (its stored form, "type,level,name,lexicon;" per seat)
// cannot be played, with the seat it names; empty when it can. The list is closed
// by ';' and holds 2 to 5 seats; each seat has exactly four fields, a known type,
// a level written as a plain decimal number (a computer's strength within the
// rules' range, -1 for a person), a name of 1 to 10 letters, and at most one
// seat is the main person. The lexicon field is the caller's to judge.
std::string seatListProblem(const std::string& text);
