#include "Constants.h"

#include <cstring>

const char* const BOT_NAMES[] = {"Jack", "Alex", "Maria", "Karl", "Sophie", ""};

const char* const BOARD_STYLE_LABELS[] = {"constants.classic", "constants.original", ""};
const char* const BOARD_STYLE_CODES[] = {"CLASSIC", "ORIGINAL", ""};
const char* const BOARD_STYLE_FILES[] = {"classic", "original", ""};
const char* const BOARD_STYLE_ICONS[] = {"layout_classic_icon.png", "layout_original_icon.png", ""};

const char* const DICTIONNARY_LABELS[] = {"Fran\xC3\xA7"
                                          "ais - ODS8",
                                          "English - OWL2", "English - CSW12", ""};
const char* const DICTIONNARY_CODES[] = {"FR_ODS6", "US_OWL2", "ENG_CSW12", ""};
const char* const DICTIONNARY_FILES[] = {"fr_ods6", "us_owl2", "en_csw12", ""};
const char* const DICTIONNARY_FLAGS[] = {"flag_french.png", "flag_us.png", "flag_uk.png", ""};

const char* const LANGUAGE_LABELS[] = {"Fran\xC3\xA7"
                                       "ais",
                                       "English", ""};
const char* const LANGUAGE_CODES[] = {"fr", "en", ""};
const char* const LANGUAGE_FLAGS[] = {"flag_french.png", "flag_uk.png", ""};

const char* const BOT_LEVEL_LABELS[] = {
    "constants.very.easy", "constants.easy",   "constants.normal",   "constants.hard",
    "constants.very.hard", "constants.expert", "constants.champion", ""};

const char* const HELP_CHAPITERS[] = {"help.scene.rules.chapiters.goal",
                                      "help.scene.rules.chapiters.gameplay",
                                      "help.scene.rules.chapiters.scoring", ""};
const char* const HELP_TEXTS[] = {"help.scene.rules.text.goal", "help.scene.rules.text.gameplay",
                                  "help.scene.rules.text.scoring", ""};

int tableSize(const char* const table[]) {
    int n = 0;
    while (table[n][0] != '\0')
        ++n;
    return n;
}

int tableIndex(const char* const table[], const char* value) {
    for (int i = 0; table[i][0] != '\0'; ++i)
        if (std::strcmp(table[i], value) == 0) return i;
    return -1;
}
