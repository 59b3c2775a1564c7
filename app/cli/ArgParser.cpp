/*
 * Splits a command line into option values, flags and positionals while the object is constructed,
 * and keeps them for the accessors. Parsing ends at the first argument that fits nowhere, so ok()
 * has to be tested before the rest is relied on.
 */
#include "ArgParser.h"

ArgParser::ArgParser(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                     const std::set<std::string>& flags) {
    for (size_t i = 0; i < args.size() && problem.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            rest.push_back(arg);
            continue;
        }
        if (arg == "--") {
            // After a bare "--" nothing is an option any more: "-- --x" gives the positional
            // "--x".
            rest.insert(rest.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // The first "=" splits, so "--a=b=c" has the value "b=c", and "--a=" has an empty value
        // rather than a missing one.
        if (auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (valueOptions.count(name)) {
            if (inlineValue) {
                values[name] = *inlineValue;
            } else if (i + 1 < args.size()) {
                values[name] = args[++i];
            } else {
                problem = "option " + name + " needs a value";
            }
        } else if (flags.count(name) && !inlineValue) {
            setFlags.insert(name);
        } else {
            problem = "unknown option " + arg;
        }
    }
}

std::optional<std::string> ArgParser::value(const std::string& option) const {
    auto it = values.find(option);
    if (it == values.end()) return std::nullopt;
    return it->second;
}
