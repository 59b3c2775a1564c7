// The leave file (".leaves"): whatever the reader accepts, every leave's worth
// stays within the bound a value may have, including the leaves valued from
// their parts and those holding tiles the file does not know.
#include "FuzzTarget.h"

#include "LeaveValues.h"
#include "engine/Assert.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    auto values = LeaveValues::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                     "fuzz.leaves", problem);
    LEXORA_ASSERT(values || problem.rfind("fuzz.leaves: ", 0) == 0);
    if (!values) return 0;
    for (const char* leave : {"", "A", "*", "EE", "QUVVW", "AEINRS", "AEINRS*", "ZZZZZZZ", "a#"}) {
        const int v = values->value(leave);
        LEXORA_ASSERT(v >= -LeaveValues::MOST_HUNDREDTHS && v <= LeaveValues::MOST_HUNDREDTHS);
    }
    return 0;
}
