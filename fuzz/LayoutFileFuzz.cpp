// The layout file (".layout"): what the check accepts, the reader must read as a
// 15 by 15 board with its start square on it.
#include "FuzzTarget.h"

#include "Rules.h"
#include "engine/Assert.h"

#include <sstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!Rules::layoutProblem(text, "fuzz.layout").empty()) return 0;
    // A start square from an earlier input must not survive into this one.
    Rules::_startPos = -1;
    std::istringstream in(text);
    Rules::readLayout(in);
    LEXORA_ASSERT(Rules::xsize() == Rules::BOARD_SIZE && Rules::ysize() == Rules::BOARD_SIZE);
    LEXORA_ASSERT(Rules::numFields() == Rules::BOARD_SIZE * Rules::BOARD_SIZE);
    LEXORA_ASSERT(Rules::startPos() >= 0 && Rules::startPos() < Rules::numFields());
    LEXORA_ASSERT(Rules::wordMultiplier(Rules::startPos()) == 2);
    for (Pos p = 0; p < Rules::numFields(); ++p)
        LEXORA_ASSERT(Rules::letterMultiplier(p) <= 3 && Rules::wordMultiplier(p) <= 3);
    return 0;
}
