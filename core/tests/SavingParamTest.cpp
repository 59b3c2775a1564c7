/*
 * Stores the set-up's choices through SavingParam and reads them back as code, table index and
 * base file name. The store keeps the code; index and file name are looked up from it, and a code
 * not in the table counts as the first entry. Seats are kept as text, which playersFromString
 * reads without judging and getPlayersForGame checks before a game. The settle calls fill in what
 * a first start lacks, the language first, because the lexicon follows from it.
 */
#include "SavingParam.h"

#include "Bot.h"
#include "TestStore.h"

using SavingParamTest = FreshStore;

TEST_F(SavingParamTest, AnEmptyStoreGivesTheFirstChoices) {
    EXPECT_EQ(SavingParam::getDictionnaryCode(), "FR_ODS6");
    EXPECT_EQ(SavingParam::getDictionnaryIndexTable(), 0);
    EXPECT_EQ(SavingParam::getDictionnaryFile(), "fr_ods6");
    EXPECT_EQ(SavingParam::getBoardStyleCode(), "CLASSIC");
    EXPECT_EQ(SavingParam::getBoardStyleFile(), "classic");
    EXPECT_EQ(SavingParam::getNbPlayers(), 2);
    EXPECT_EQ(SavingParam::getLanguageCode(), "fr");
    EXPECT_EQ(SavingParam::getLanguageIndexTable(), 0);
    // getLanguageCode answers "fr" even with nothing stored, so only this call tells a choice from
    // the fallback.
    EXPECT_FALSE(SavingParam::isLanguageSet());
    EXPECT_TRUE(SavingParam::isAutozoomBoardActivated());
    EXPECT_TRUE(SavingParam::getPlayers().empty());
}

// A first start, as the window and the terminal tool make it: the desktop's language
// (French or else English), then that language's lexicon, the first layout and the
// default seats recording that lexicon; nothing is replaced once stored, and the
// run's language is not stored.
TEST_F(SavingParamTest, AFirstStartSettlesTheDesktopsLanguageAndItsSetUp) {
    struct Case {
        const char* desktop;
        const char* language;
        const char* code;
        const char* file;
    };
    for (const Case& c : {Case{"fr", "fr", "FR_ODS6", "fr_ods6"}, Case{"en", "en", "US_OWL2", "us_owl2"},
                          Case{"de", "en", "US_OWL2", "us_owl2"}}) {
        // The settle calls leave stored values alone, so in a shared store the second desktop
        // would find the choices of the first.
        const std::filesystem::path fresh = home / c.desktop; // a store of its own
        std::filesystem::create_directories(fresh);
        setenv("LEXORA_HOME", fresh.c_str(), 1);
        engine::SettingsStore::resetShared();
        // Asked before anything is settled, the answer must already name the file that the two
        // settle calls below will choose.
        EXPECT_EQ(SavingParam::setUpLexiconFile(c.desktop), c.file) << c.desktop;
        EXPECT_FALSE(SavingParam::isLanguageSet()) << "the answer wrote nothing";
        // The order matters: "de" is settled as "en", and only then can settleSetUp pick US_OWL2
        // for it.
        SavingParam::settleLanguage(c.desktop);
        SavingParam::settleSetUp();
        EXPECT_EQ(SavingParam::getLanguageCode(), c.language) << c.desktop;
        EXPECT_EQ(SavingParam::getDictionnaryCode(), c.code) << c.desktop;
        EXPECT_EQ(SavingParam::getBoardStyleCode(), "CLASSIC");
        EXPECT_EQ(SavingParam::getNbPlayers(), 2);
        std::vector<SavedPlayerStruct> seats = SavingParam::getPlayers();
        // Five seats are stored though two play. The check is fatal because the next lines index
        // into the list.
        ASSERT_EQ(seats.size(), 5u);
        EXPECT_EQ(seats[0], (SavedPlayerStruct{"MainHumanPlayer", -1, "Jack", c.code}));
        EXPECT_EQ(seats[1], (SavedPlayerStruct{"Bot", SavingParam::DEFAULT_BOT_LEVEL, "Alex", c.code}));
    }
    // Stored choices hold under another desktop, and for the answer without writing.
    SavingParam::saveDictionnaryCode("ENG_CSW12");
    SavingParam::settleLanguage("fr");
    SavingParam::settleSetUp();
    EXPECT_EQ(SavingParam::getLanguageCode(), "en");
    EXPECT_EQ(SavingParam::getDictionnaryCode(), "ENG_CSW12");
    EXPECT_EQ(SavingParam::setUpLexiconFile("fr"), "en_csw12");
    // The run's language lies over the stored one: getLanguageCode answers "fr" while the store
    // still holds "en", and "en" shows again once the override is taken off.
    SavingParam::setRunLanguage("fr");
    EXPECT_EQ(SavingParam::getLanguageCode(), "fr");
    EXPECT_EQ(store().getString("UD_KEY_PARAM_LANGUAGE"), "en");
    SavingParam::setRunLanguage("");
    EXPECT_EQ(SavingParam::getLanguageCode(), "en");
}

TEST_F(SavingParamTest, StoredCodesGiveTheirIndexAndBaseNameAndUnknownOnesTheFirst) {
    struct Case {
        const char* code;
        int index;
        const char* file;
    };
    // The file name has to come from the table and cannot be made by lowering the code: ENG_CSW12
    // belongs to en_csw12.
    for (const Case& c : {Case{"US_OWL2", 1, "us_owl2"}, Case{"ENG_CSW12", 2, "en_csw12"},
                          Case{"XX", 0, "fr_ods6"}, Case{"", 0, "fr_ods6"}}) {
        SavingParam::saveDictionnaryCode(c.code);
        EXPECT_EQ(SavingParam::getDictionnaryIndexTable(), c.index) << c.code;
        EXPECT_EQ(SavingParam::getDictionnaryFile(), c.file) << c.code;
    }
    for (const Case& c : {Case{"ORIGINAL", 1, "original"}, Case{"classic", 0, "classic"}}) {
        SavingParam::saveBoardStyleCode(c.code);
        EXPECT_EQ(SavingParam::getBoardStyleIndexTable(), c.index) << c.code;
        EXPECT_EQ(SavingParam::getBoardStyleFile(), c.file) << c.code;
    }
    SavingParam::saveLanguageCode("de");
    // A language counts as set once one is stored, even one the table does not know; its index is
    // then 0.
    EXPECT_TRUE(SavingParam::isLanguageSet());
    EXPECT_EQ(SavingParam::getLanguageIndexTable(), 0);
}

TEST_F(SavingParamTest, IndexWritersStoreTheCodeAtThatIndex) {
    // Compared with the raw key to show that the code is stored and not the number, so a choice
    // keeps its meaning if the table is put in another order.
    SavingParam::saveDictionnaryIndexTable(2);
    EXPECT_EQ(store().getString("UD_KEY_PARAM_DICTIONNARY"), "ENG_CSW12");
    SavingParam::saveBoardStyleIndexTable(1);
    EXPECT_EQ(store().getString("UD_KEY_PARAM_BOARD_STYLE"), "ORIGINAL");
    SavingParam::saveLanguageIndexTable(1);
    EXPECT_EQ(store().getString("UD_KEY_PARAM_LANGUAGE"), "en");
    EXPECT_EQ(SavingParam::getLanguageCode(), "en");
    EXPECT_EQ(SavingParam::getLanguageIndexTable(), 1);
    SavingParam::setAutozoomBoard(false);
    EXPECT_FALSE(SavingParam::isAutozoomBoardActivated());
}

TEST_F(SavingParamTest, SaveParamWritesTheSeatListInItsTextForm) {
    std::vector<SavedPlayerStruct> seats = {{"MainHumanPlayer", -1, "Jack", "US_OWL2"},
                                            {"Bot", 2, "Alex", "US_OWL2"},
                                            {"HumanPlayer", -1, "Maria", "US_OWL2"}};
    SavingParam::saveParam("US_OWL2", 2, seats, "ORIGINAL");
    // The fields are joined by ',' as type, level, name and lexicon, and the last record ends with
    // ';' too; getPlayersForGame refuses a list without that end.
    EXPECT_EQ(store().getString("UD_KEY_PARAM_PLAYERS"),
              "MainHumanPlayer,-1,Jack,US_OWL2;Bot,2,Alex,US_OWL2;HumanPlayer,-1,Maria,US_OWL2;");
    EXPECT_EQ(SavingParam::getDictionnaryCode(), "US_OWL2");
    EXPECT_EQ(SavingParam::getBoardStyleCode(), "ORIGINAL");
    // The list keeps removed seats; the number says how many play.
    EXPECT_EQ(SavingParam::getNbPlayers(), 2);
    EXPECT_EQ(SavingParam::getPlayers(), seats);
}

TEST_F(SavingParamTest, SeatRecordsAreReadByTheSplittingRules) {
    struct Case {
        const char* text;
        std::vector<SavedPlayerStruct> seats;
    };
    // The reader mends and refuses nothing: a level that is no number becomes 0 and a fifth field
    // is dropped. A ';' at the end adds no seat, but a second one after it adds a seat with
    // default fields.
    const Case cases[] = {
        {"", {}},
        {"Bot,4,Karl,FR_ODS6", {{"Bot", 4, "Karl", "FR_ODS6"}}}, // last record without its ';'
        {"Bot,3;", {{"Bot", 3, "", ""}}},                        // missing fields stay empty
        {"Bot,x,Karl,FR_ODS6,extra;", {{"Bot", 0, "Karl", "FR_ODS6"}}},
        {"HumanPlayer,-1,Ann,US_OWL2;;", {{"HumanPlayer", -1, "Ann", "US_OWL2"}, {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SavingParam::playersFromString(c.text), c.seats) << c.text;
}

// A new game plays the set-up's seats only when a resume of it would accept them:
// otherwise the default seats, and the reason for the log line.
TEST_F(SavingParamTest, SeatsForAGameAreCheckedAsAResumeChecksThem) {
    // The two seats that play when the list is refused, also when the stored number of seats is 1.
    const std::vector<SavedPlayerStruct> defaults = {SavingParam::defaultSeat(0),
                                                     SavingParam::defaultSeat(1)};
    struct Case {
        std::string text;
        int seated;
        std::string refused; // empty: the list plays
    };
    // The one bound of the strengths: 0 .. Bot::STRENGTHS - 1.
    const std::string top = std::to_string(Bot::STRENGTHS - 1), past = std::to_string(Bot::STRENGTHS);
    // A computer's level runs from 0 to STRENGTHS - 1, and a person's is -1, so a Bot with -1 and
    // a person with 0 are both refused. 99999999999 is all digits but does not fit an int, and is
    // reported as no number instead of being cut to some other level.
    const Case cases[] = {
        {"MainHumanPlayer,-1,Jack,US_OWL2;Bot," + top + ",Alex,US_OWL2;Bot,0,Karl,US_OWL2;", 2, ""},
        {"MainHumanPlayer,-1,Jack,US_OWL2;Bot,2,O'Brien,US_OWL2;", 2,
         "seat 2: the name \"O'Brien\" is not 1 to 10 letters"},
        {"MainHumanPlayer,-1,Jack,US_OWL2;Bot,99999999999,Alex,US_OWL2;", 2,
         "seat 2: level \"99999999999\" is not a number"},
        {"Bot," + past + ",Alex,US_OWL2;Bot,1,Karl,US_OWL2;", 2, "seat 1: no computer strength " + past},
        {"Bot,-1,Alex,US_OWL2;Bot,1,Karl,US_OWL2;", 2, "seat 1: no computer strength -1"},
        {"Bot,5,Alex,US_OWL2;Bot,6,Karl,US_OWL2;", 2, ""}, // the Expert and the Champion
        {"Bot,1,Alex,US_OWL2;HumanPlayer,0,Ann,US_OWL2;", 2, "seat 2: a person with level 0"},
        {"Bot,1,Alex,US_OWL2;Bot,1,Karl,US_OWL2", 2, "the seat list does not end with ';'"},
        {"Bot,1,Alex,US_OWL2;Bot,1,Karl,US_OWL2;", 1, "1 seats (a game has 2 to 5)"},
        // A seat beyond the number chosen is not played, so not judged.
        {"Bot,1,Alex,US_OWL2;Bot,1,Karl,US_OWL2;Bot,9,O'Brien,US_OWL2;", 2, ""},
    };
    for (const Case& c : cases) {
        // Written straight to the key, so the list can hold texts that saveParam would not
        // produce.
        store().setString("UD_KEY_PARAM_PLAYERS", c.text);
        SavingParam::saveNbPlayers(c.seated);
        // Starts as a text no case expects, so a call that left it untouched on success would fail
        // the comparison.
        std::string refused = "not set";
        std::vector<SavedPlayerStruct> seats = SavingParam::getPlayersForGame(refused);
        EXPECT_EQ(refused, c.refused) << c.text;
        if (refused.empty()) {
            std::vector<SavedPlayerStruct> expected = SavingParam::playersFromString(c.text);
            // An accepted list comes back cut to the seats in play: the first case stores three
            // and gets two.
            expected.resize(size_t(c.seated));
            EXPECT_EQ(seats, expected) << c.text;
        } else {
            EXPECT_EQ(seats, defaults) << c.text;
        }
    }
    // The comparisons above take both sides from defaultSeat, so the types of the default seats
    // are pinned here.
    EXPECT_EQ(defaults[0].playerType, "MainHumanPlayer");
    EXPECT_EQ(defaults[1].playerType, "Bot");
}
