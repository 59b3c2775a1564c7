/*
 * Fixed tables of names, codes, file names and translation keys that the rest of the program picks
 * from by index. Arrays of one group are parallel, so an index found in one with tableIndex is
 * good for its siblings, and a row must be added to or moved in them all together. Nearly all end
 * with an empty string, which is how tableSize and tableIndex know where to stop.
 */
#include "Constants.h"

#include "LexiconRows.h"

#include <cstring>

const char* const BOT_NAMES[] = {"Jack", "Alex", "Maria", "Karl", "Sophie", ""};

const char* const BOARD_STYLE_LABELS[] = {"constants.classic", "constants.original", ""};
const char* const BOARD_STYLE_CODES[] = {"CLASSIC", "ORIGINAL", ""};
const char* const BOARD_STYLE_FILES[] = {"classic", "original", ""};
const char* const BOARD_STYLE_ICONS[] = {"layout_classic_icon.png", "layout_original_icon.png", ""};

// The lexicons come from the table the build reads (assets/lexicons/lexicons.table),
// one column per array.
#define LEXORA_LEXICON(base, code, label, flag, first) label,
const char* const DICTIONNARY_LABELS[] = {LEXORA_LEXICON_ROWS ""};
#undef LEXORA_LEXICON
// The row list is expanded again with another column picked out. The macro is undefined in between
// because C++ forbids redefining it with a different body.
#define LEXORA_LEXICON(base, code, label, flag, first) code,
const char* const DICTIONNARY_CODES[] = {LEXORA_LEXICON_ROWS ""};
#undef LEXORA_LEXICON
#define LEXORA_LEXICON(base, code, label, flag, first) base,
const char* const DICTIONNARY_FILES[] = {LEXORA_LEXICON_ROWS ""};
#undef LEXORA_LEXICON
#define LEXORA_LEXICON(base, code, label, flag, first) flag,
const char* const DICTIONNARY_FLAGS[] = {LEXORA_LEXICON_ROWS ""};
#undef LEXORA_LEXICON
#define LEXORA_LEXICON(base, code, label, flag, first) first,
// This column ends with a null pointer, since an empty string is an entry here that
// firstStartLexicon passes over. Hence tableSize and tableIndex must not be used on it.
const char* const DICTIONNARY_FIRST_LANGUAGES[] = {LEXORA_LEXICON_ROWS nullptr};
#undef LEXORA_LEXICON

// The literal is split because a hex escape takes in every hex digit after it: the "a" of "ais"
// would otherwise be read as part of \xA7.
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

// Gives -1 when the value is absent. The end marker is never compared, so an empty value is also
// not found.
int tableIndex(const char* const table[], const char* value) {
    for (int i = 0; table[i][0] != '\0'; ++i)
        if (std::strcmp(table[i], value) == 0) return i;
    return -1;
}

// The first matching row wins, and a language without one falls back to row 0.
int firstStartLexicon(const std::string& language) {
    for (int i = 0; DICTIONNARY_FIRST_LANGUAGES[i]; ++i)
        if (*DICTIONNARY_FIRST_LANGUAGES[i] && language == DICTIONNARY_FIRST_LANGUAGES[i]) return i;
    return 0;
}
