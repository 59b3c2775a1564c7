/*
 * Fills the shared Rules tables from shipped assets or from text given by the test; a failed
 * assertion leaves only the helper, not the calling test.
 */
#include "TestRules.h"

#include "Rules.h"

#include <gtest/gtest.h>
#include <sstream>

void loadShippedRules(const std::string& lexicon, const std::string& layout) {
    ASSERT_TRUE(Rules::loadAssets(lexicon, layout))
        << "shipped " << lexicon << ".bag or " << layout << ".layout not found in the build's assets";
}

void loadRulesText(const std::string& bag, const std::string& layout) {
    std::istringstream bagIn(bag);
    Rules::readRules(bagIn);
    std::istringstream layoutIn(layout);
    Rules::readLayout(layoutIn);
}
