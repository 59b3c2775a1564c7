// Prints the code's view of the lexicon table, one lexicon a line, as the
// table test compiles it against a header made from a fixture table.
#include "Constants.h"

#include <cstdio>

int main() {
    for (int i = 0; i < tableSize(DICTIONNARY_FILES); ++i)
        std::printf("%s %s %s %s [%s]\n", DICTIONNARY_FILES[i], DICTIONNARY_CODES[i], DICTIONNARY_FLAGS[i],
                    DICTIONNARY_LABELS[i], DICTIONNARY_FIRST_LANGUAGES[i]);
    std::printf("first start: fr %d, en %d, de %d\n", firstStartLexicon("fr"), firstStartLexicon("en"),
                firstStartLexicon("de"));
    return 0;
}
