// The game's fixed choices as parallel string tables, each closed by an empty
// entry. An entry's index names the choice everywhere: menu tags, stored indices,
// the computer player's level. The DICTIONNARY_* tables are the columns of the
// lexicon table (assets/lexicons/lexicons.table), which the build turns into
// LexiconRows.h.
#pragma once

#include <string>

extern const char* const BOT_NAMES[];

extern const char* const BOARD_STYLE_LABELS[];
extern const char* const BOARD_STYLE_CODES[];
extern const char* const BOARD_STYLE_FILES[];
extern const char* const BOARD_STYLE_ICONS[];

extern const char* const DICTIONNARY_LABELS[];
extern const char* const DICTIONNARY_CODES[];
extern const char* const DICTIONNARY_FILES[];
extern const char* const DICTIONNARY_FLAGS[];
// The interface language whose first start picks each lexicon ("" for none); closed by nullptr.
extern const char* const DICTIONNARY_FIRST_LANGUAGES[];

extern const char* const LANGUAGE_LABELS[];
extern const char* const LANGUAGE_CODES[];
extern const char* const LANGUAGE_FLAGS[];

extern const char* const BOT_LEVEL_LABELS[];

extern const char* const HELP_CHAPITERS[];
extern const char* const HELP_TEXTS[];

// Number of real entries: the index of the empty end entry.
int tableSize(const char* const table[]);
// Index of `value` in the table, or -1.
int tableIndex(const char* const table[], const char* value);
// The lexicon (index in DICTIONNARY_*) a first start in interface language `language` picks; the
// first lexicon when the table gives that language none.
int firstStartLexicon(const std::string& language);
