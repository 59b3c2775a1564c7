#include "NumberText.h"

#include <sstream>

std::string Utils::intToString(int v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

int Utils::stringToInt(const std::string& s) {
    std::istringstream in(s);
    int v = 0;
    in >> v;
    // A failed extraction may still have stored a clamped value; text that is not a
    // number reads as 0.
    return in.fail() ? 0 : v;
}
