// Reads the string table "strings.plist" for the checks of its texts: every key
// with its text per language code, and every way the file strays from the shape
// the game expects (a root dictionary of key -> dictionary of code -> string).
#pragma once

#include <map>
#include <string>
#include <vector>

struct StringTable {
    std::map<std::string, std::map<std::string, std::string>> entries;
    std::vector<std::string> problems;
};

StringTable readStringTable(const std::string& path);
