// Command-line parsing for both programs (the window's options, the terminal
// tool's subcommands): options that take a value ("--lexicon fr_ods6" or
// "--lexicon=fr_ods6"), flags, and positionals. failed() and choice() speak as
// the terminal tool; the window program reads ok() and error() itself.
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

    // Prints the one-line error of a command line that was not understood, or that
    // has positionals when none are allowed; true when there was one.
    bool failed(bool positionalsAllowed = false) const;

    std::optional<std::string> value(const std::string& option) const;
    // The option's value (else `fallback`) when it names an entry of `table`;
    // otherwise prints "unknown <noun> X (the <noun>s are ...)" and gives nothing.
    std::optional<std::string> choice(const std::string& option, const char* const table[],
                                      const std::string& fallback, const char* noun) const;
    bool flag(const std::string& name) const { return setFlags.count(name) != 0; }
    const std::vector<std::string>& positionals() const { return rest; }

  private:
    std::string problem;
    std::map<std::string, std::string> values;
    std::set<std::string> setFlags;
    std::vector<std::string> rest;
};
