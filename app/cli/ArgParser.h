// Command-line parsing for the terminal tool's subcommands: options that take a
// value ("--lexicon fr_ods6" or "--lexicon=fr_ods6"), flags, and positionals.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ArgParser {
public:
    ArgParser(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
              const std::set<std::string>& flags = {});

    // False when an argument was not understood; error() then says which, in one line.
    bool ok() const { return problem.empty(); }
    const std::string& error() const { return problem; }

    std::optional<std::string> value(const std::string& option) const;
    bool flag(const std::string& name) const { return setFlags.count(name) != 0; }
    const std::vector<std::string>& positionals() const { return rest; }

private:
    std::string problem;
    std::map<std::string, std::string> values;
    std::set<std::string> setFlags;
    std::vector<std::string> rest;
};
