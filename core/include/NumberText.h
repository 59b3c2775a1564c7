// The number text of the stores and the screens: the half of Utils that needs no
// engine. The start-up half (sprite sheets, the string table) is declared with
// the game's screens, in the game library's Utils.h, which includes this one.
#pragma once

#include <string>

namespace Utils {

// Decimal text as a formatted stream writes an int: "-12", "0".
std::string intToString(int v);
// A decimal int read from the start of s as a formatted stream does (leading
// blanks skipped, optional sign, stops at the first non-digit); 0 when s does
// not start with a number.
int stringToInt(const std::string& s);

} // namespace Utils
