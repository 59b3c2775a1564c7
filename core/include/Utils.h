// Start-up services and number text shared by the whole game. The number
// conversions live in the core library; the sprite-sheet loading and the string
// table look-up need the engine's scene layer and are defined by the game library.
#pragma once

#include <string>

namespace engine {
class Node;
}

class Utils {
public:
    // Decimal text as a formatted stream writes an int: "-12", "0".
    static std::string intToString(int v);
    // A decimal int read from the start of s as a formatted stream does (leading
    // blanks skipped, optional sign, stops at the first non-digit); 0 when s does
    // not start with a number.
    static int stringToInt(const std::string& s);

    static void loadSprites(engine::Node* layer);
    static std::string localizedString(const char* key);
};
