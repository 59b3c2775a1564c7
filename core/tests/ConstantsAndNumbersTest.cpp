/*
 * Pins the constant tables, the int and text conversions and the slot holding the current game.
 * Table sizes are written as literals, so an entry added to one parallel table fails here until
 * its siblings and the counts are brought into line. The slot is process-wide state: its test
 * expects it empty on entry and leaves it empty.
 */
#include "Bot.h"
#include "Constants.h"
#include "GameRecord.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(Constants, TablesEndAtTheirEmptyEntryAndRunParallel) {
    EXPECT_EQ(tableSize(BOT_NAMES), 5);
    EXPECT_EQ(tableSize(BOARD_STYLE_LABELS), 2);
    EXPECT_EQ(tableSize(BOARD_STYLE_CODES), 2);
    EXPECT_EQ(tableSize(BOARD_STYLE_FILES), 2);
    EXPECT_EQ(tableSize(BOARD_STYLE_ICONS), 2);
    EXPECT_EQ(tableSize(DICTIONNARY_LABELS), 3);
    EXPECT_EQ(tableSize(DICTIONNARY_CODES), 3);
    EXPECT_EQ(tableSize(DICTIONNARY_FILES), 3);
    EXPECT_EQ(tableSize(DICTIONNARY_FLAGS), 3);
    EXPECT_EQ(tableSize(LANGUAGE_LABELS), 2);
    EXPECT_EQ(tableSize(LANGUAGE_CODES), 2);
    EXPECT_EQ(tableSize(LANGUAGE_FLAGS), 2);
    // Tied to the bot's own constant, not a literal, so a new strength without a label fails.
    EXPECT_EQ(tableSize(BOT_LEVEL_LABELS), Bot::STRENGTHS);
    EXPECT_EQ(tableSize(HELP_CHAPITERS), 3);
    EXPECT_EQ(tableSize(HELP_TEXTS), 3);

    EXPECT_STREQ(DICTIONNARY_CODES[2], "ENG_CSW12");
    EXPECT_STREQ(DICTIONNARY_FILES[2], "en_csw12");
    EXPECT_STREQ(DICTIONNARY_FLAGS[1], "flag_us.png");
    EXPECT_STREQ(LANGUAGE_FLAGS[1], "flag_uk.png");
    // The literal is split because a hex escape takes every hex digit after it: the 'a' of "ais"
    // would join \xA7.
    EXPECT_STREQ(DICTIONNARY_LABELS[0], "Fran\xC3\xA7"
                                        "ais - ODS8");
    EXPECT_EQ(tableIndex(BOARD_STYLE_CODES, "ORIGINAL"), 1);
    // A code that is absent gives -1; this one differs from entry 2 by a single letter.
    EXPECT_EQ(tableIndex(DICTIONNARY_CODES, "EN_CSW12"), -1);

    // The stored forms of the shipped lexicons, which old settings and saved games hold.
    EXPECT_STREQ(DICTIONNARY_CODES[0], "FR_ODS6");
    EXPECT_STREQ(DICTIONNARY_FILES[1], "us_owl2");
    // Each interface language's first start picks its own lexicon; another language the first.
    EXPECT_EQ(firstStartLexicon("fr"), 0);
    EXPECT_EQ(firstStartLexicon("en"), 1);
    EXPECT_EQ(firstStartLexicon("de"), 0);
    EXPECT_EQ(firstStartLexicon(""), 0);
}

TEST(NumberText, WritesAndReadsAsAFormattedStream) {
    struct {
        int value;
        const char* text;
    } written[] = {{0, "0"}, {-12, "-12"}, {-9999, "-9999"}, {INT_MAX, "2147483647"}};
    for (auto& w : written)
        EXPECT_EQ(Utils::intToString(w.value), w.text);

    struct {
        const char* text;
        // Leading space and a sign are accepted and reading stops at the first character that does
        // not fit, so "15,3" gives 15. Text without digits gives 0, not an error.
        int value;
    } read[] = {{"42", 42}, {" 7", 7},  {"15,3", 15}, {"-9999", -9999},
                {"", 0},    {"abc", 0}, {"+8x", 8},   {"-", 0}};
    for (auto& r : read)
        EXPECT_EQ(Utils::stringToInt(r.text), r.value) << '"' << r.text << '"';
}

TEST(GameRecord, TheLiveGameSlot) {
    EXPECT_EQ(GameRecord::getInstance(), nullptr);
    {
        GameRecord game;
        GameRecord::setInstance(&game);
        EXPECT_EQ(GameRecord::getInstance(), &game);
        GameRecord::setInstance(nullptr);
        EXPECT_EQ(GameRecord::getInstance(), nullptr);
        // Filled again just before the scope closes, so the record dies while it is in the slot;
        // otherwise the last check would pass without the destructor doing anything.
        GameRecord::setInstance(&game);
    }
    EXPECT_EQ(GameRecord::getInstance(), nullptr) << "a record that goes clears the slot";
}
