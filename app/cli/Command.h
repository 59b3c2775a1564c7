// A subcommand of lexora-cli. Each lives in its own file and is listed in main.cpp.
// run() returns the exit status: 0 success, 1 a negative answer, 2 a usage error
// (the command prints its one-line error; main adds the usage).
#pragma once

#include <string>
#include <vector>

struct Command {
    const char* name;
    const char* usage;   // arguments, after the command's name
    const char* summary; // one line for the help
    int (*run)(const std::vector<std::string>& args);
    const char* details = nullptr; // more for `lexora-cli help NAME`, when there is more to say
};

constexpr int EXIT_USAGE = 2;
