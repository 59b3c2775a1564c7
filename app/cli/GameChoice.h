// The game that `games`, `review` and `export` read: --home DIR names the
// writable directory (as for `saved`); --game N the N-th finished game of the
// archive, newest first from 1; without it the game in progress, else the newest
// finished game. Looking never creates a store where the game has never run.
#pragma once

#include "ArgParser.h"
#include "PlayedGame.h"

#include <optional>
#include <string>
#include <vector>

// Applies --home; false (usage error, message printed) when it is no directory.
bool useHome(const ArgParser& parser);
// True when a settings store exists in the writable directory.
bool storeExists();
// The chosen game with its rules and layout loaded, or nothing with the message
// printed and `status` set (1: no such game or its files are missing, 2: usage).
std::optional<PlayedGame> chooseGame(const ArgParser& parser, int& status);
