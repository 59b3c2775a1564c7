// Loads the shipped rules and layout files into the rule tables for a test.
#pragma once

#include <string>

void loadShippedRules(const std::string& lexicon = "us_owl2", const std::string& layout = "classic");
void loadRulesText(const std::string& bag, const std::string& layout);
