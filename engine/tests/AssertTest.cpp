/*
 * Checks that a failed assertion ends the process with a message giving file, line, function
 * signature and expression, while a passing one lets the code go on.
 */
#include "engine/Assert.h"

#include <gtest/gtest.h>

namespace {

int checkedIndex(int p, int size) {
    // As unsigned, -1 becomes a huge number, so one comparison rejects both ends.
    LEXORA_ASSERT(unsigned(p) < unsigned(size));
    return p;
}

} // namespace

TEST(AssertDeathTest, ReportsFileLineSignatureAndExpression) {
    EXPECT_EQ(checkedIndex(3, 4), 3);
    EXPECT_DEATH(checkedIndex(-1, 4),
                 "AssertTest\\.cpp:[0-9]+: int \\{anonymous\\}::checkedIndex\\(int, int\\): "
                 "Assertion `unsigned\\(p\\) < unsigned\\(size\\)' failed\\.");
}
