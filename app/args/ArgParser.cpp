/*
 * Sorts a command line into option values, flags and positionals in a single pass of the
 * constructor; the other methods only read the result. The first argument that cannot be placed
 * sets `problem` and ends the pass, so callers test ok() or failed() before they rely on values or
 * positionals. choice() builds on value() and holds its answer against a table.
 */
#include "ArgParser.h"

#include "Constants.h"

#include <cstdio>

ArgParser::ArgParser(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                     const std::set<std::string>& flags) {
    for (size_t i = 0; i < args.size() && problem.empty(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is too short to be an option and stays a positional, as does "-x" with its
        // single dash.
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            rest.push_back(arg);
            continue;
        }
        if (arg == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (valueOptions.count(name)) {
            if (inlineValue) {
                values[name] = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, even with a leading "--";
                // advancing i keeps the loop from reading it twice.
                values[name] = args[++i];
            } else {
                problem = "option " + name + " needs a value";
            }
        } else if (flags.count(name) && !inlineValue) {
            setFlags.insert(name);
        } else {
            // A flag written with "=value" ends here too.
            problem = "unknown option " + arg;
        }
    }
}

std::optional<std::string> ArgParser::value(const std::string& option) const {
    auto it = values.find(option);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool ArgParser::failed(bool positionalsAllowed) const {
    if (!ok()) {
        std::fprintf(stderr, "lexora-cli: %s\n", problem.c_str());
        return true;
    }
    if (!positionalsAllowed && !rest.empty()) {
        std::fprintf(stderr, "lexora-cli: unexpected argument %s\n", rest.front().c_str());
        return true;
    }
    return false;
}

std::optional<std::string> ArgParser::choice(const std::string& option, const char* const table[],
                                             const std::string& fallback, const char* noun) const {
    std::string chosen = value(option).value_or(fallback);
    // The fallback goes through the same check as a value that was typed.
    if (tableIndex(table, chosen.c_str()) >= 0) return chosen;
    std::string names;
    // An empty string ends the table, not a null pointer.
    for (int i = 0; table[i][0]; ++i)
        names += std::string(i ? ", " : "") + table[i];
    std::fprintf(stderr, "lexora-cli: unknown %s %s (the %ss are %s)\n", noun, chosen.c_str(), noun,
                 names.c_str());
    return std::nullopt;
}
