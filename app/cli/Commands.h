// Every subcommand of lexora-cli; main.cpp lists them in this order in its help.
#pragma once

#include "Command.h"

extern const Command helpCommand;
extern const Command checkCommand;
extern const Command mktrieCommand;
extern const Command savedCommand;
extern const Command movesCommand;
extern const Command playCommand;
extern const Command gamesCommand;
extern const Command reviewCommand;
extern const Command exportCommand;
extern const Command matchCommand;
extern const Command benchCommand;
