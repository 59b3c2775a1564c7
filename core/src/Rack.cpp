/*
 * Loads a rack with its tiles sorted, all available, and clears the last blank.
 */
#include "Rack.h"

#include <algorithm>

void Rack::set(const std::string& tiles) {
    size = static_cast<int>(tiles.size());
    letters.assign(tiles.begin(), tiles.end());
    available.assign(tiles.size(), true);
    std::sort(letters.begin(), letters.end());
    lastBlankLetter = 0;
}
