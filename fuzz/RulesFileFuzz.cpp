// The rules file (".bag"): what the check accepts, the reader must read into
// tables a tile set can have.
#include "FuzzTarget.h"

#include "Rules.h"
#include "engine/Assert.h"

#include <sstream>
#include <string>

// Nothing to prepare: each accepted input is read into Rules' static tables by the target itself.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!Rules::rulesProblem(text, "fuzz.bag").empty()) return 0;
    std::istringstream in(text);
    Rules::readRules(in);
    LEXORA_ASSERT(Rules::maxRackTiles() >= Rules::MIN_RACK_TILES &&
                  Rules::maxRackTiles() <= Rules::MAX_RACK_TILES);
    long total = 0;
    // All 256 byte values are looked up, not just the letters, so an entry left under a stray
    // character shows.
    for (int c = 0; c < 256; ++c) {
        unsigned n = Rules::frequency(static_cast<Square>(c));
        unsigned points = Rules::score(static_cast<Square>(c));
        LEXORA_ASSERT(n <= unsigned(Rules::MAX_TILES_OF_A_KIND) &&
                      points <= unsigned(Rules::MAX_TILE_POINTS));
        bool tile = (c >= 'A' && c <= 'Z') || c == '*';
        // A letter or '*' may have a count of zero; any other character, such as 'a' or '#', must
        // have neither tiles nor points.
        LEXORA_ASSERT(tile || (n == 0 && points == 0));
        total += n;
    }
    // Single counts may be zero, but an accepted file must give at least one tile in all.
    LEXORA_ASSERT(total > 0);
    return 0;
}
