/*
 * Saves whole games through SavingGame, reads them back, and runs checkSavedGame on sound records
 * and on records altered by hand. Long games come from playedGame, which drives TurnCycle with
 * scripted seats; twoTurnGame is a small fixed game whose stored texts the tables of cases
 * replace. The stored text is itself under test: a turn, a seat, a score and a drawn tile end with
 * ';', a tile within a turn with ','. The rule tables, the random generator and the settings store
 * are shared by the whole process, so the order of loading, seeding and resetting matters.
 */
#include "SavingGame.h"

#include "BagModel.h"
#include "BoardModel.h"
#include "GameRecord.h"
#include "MoveCheck.h"
#include "Rules.h"
#include "ScriptedPlayer.h"
#include "TestRules.h"
#include "TestStore.h"
#include "TurnCycle.h"

#include "KillPoints.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace {

// A saved game as one value, so that a test can compare all that was written with all that is
// read. A field added here joins the comparison by itself, but save and storedGame must be
// extended by hand. The generator's state is not among the fields and has a test of its own.
struct SavedGame {
    std::vector<Move> moves;
    std::vector<Square> letters;
    std::vector<SavedPlayerStruct> players;
    std::vector<int> scores;
    std::string dictionary = "us_owl2";
    std::string layout = "classic";

    bool save() const { return SavingGame::saveGame(moves, letters, players, scores, dictionary, layout); }
    bool operator==(const SavedGame&) const = default;
};

// The values are matched to the fields by position, so the getters must stand in the order in
// which SavedGame declares its fields.
SavedGame storedGame() {
    return {SavingGame::getMoves(),  SavingGame::getLettersDrawed(),   SavingGame::getPlayers(),
            SavingGame::getScores(), SavingGame::getDictionnaryFile(), SavingGame::getLayoutStyleFile()};
}

// Where the next two tiles may go side by side: the star on an empty board, else
// the first two free squares of a row beside a tile already there.
std::vector<Pos> nextPair(const BoardModel& board) {
    if (board.empty(Rules::startPos())) return {Rules::startPos(), Rules::startPos() + 1};
    // True if p has a tile beside, above or below it. A neighbour past the left or right edge
    // becomes -1, and one past the top or bottom falls outside 0 to numFields() - 1; the range
    // test drops both. Without the column tests, square 15 in column 0 would count square 14, the
    // end of the row above, as its neighbour.
    auto linked = [&](Pos p) {
        int col = p % Rules::xsize();
        for (Pos q : {col > 0 ? p - 1 : -1, col + 1 < Rules::xsize() ? p + 1 : -1, p - Rules::xsize(),
                      p + Rules::xsize()})
            if (q >= 0 && q < Rules::numFields() && !board.empty(q)) return true;
        return false;
    };
    // Takes the lowest pair that fits. The column test keeps both tiles in one row: on a board 15
    // wide, squares 14 and 15 follow each other in number but lie in different rows.
    for (Pos p = 0; p + 1 < Rules::numFields(); ++p)
        if (p % Rules::xsize() + 1 < Rules::xsize() && board.empty(p) && board.empty(p + 1) &&
            (linked(p) || linked(p + 1)))
            return {p, p + 1};
    // This failure does not stop the test; the caller goes on with no squares and so builds a move
    // without tiles.
    ADD_FAILURE() << "no room left for two tiles";
    return {};
}

// A two-seat game of `turns` turns on the English set and the classic board,
// played through the turn cycle from a fixed draw: placements of the first two
// tiles of the mover's rack in a row where the rules allow them (a blank laid as
// T), each with the score the rules give (the words are not looked up), passes
// and one-tile exchanges.
SavedGame playedGame(int turns) {
    // Replaces the rule tables and leaves them replaced on return, so a caller that needs other
    // tables must load them again afterwards.
    loadShippedRules("us_owl2", "classic");
    SavedGame game;
    game.players = {{"MainHumanPlayer", -1, "Jack", "us_owl2.trie"}, {"Bot", 2, "Karl", "us_owl2.trie"}};
    GameRecord record;
    LiveGameRecord live(record);
    ScriptedPlayer jack(game.players[0]), karl(game.players[1]);
    BoardModel board;
    BagModel bag;
    // The seed has to be set before the deal, or the racks would depend on what ran earlier. It
    // also means that a caller with a generator state of its own must set it after this function.
    srand48(7);
    TurnCycle cycle({&jack, &karl}, board, bag, record);
    cycle.deal();
    // Opens the first turn; the loop then closes each turn with the same call, so a game of n
    // turns makes n + 1 of them.
    cycle.nextPlayersTurn();
    for (int t = 0; t < turns; ++t) {
        // Must follow the seat order of the cycle, since the tiles to lay or give back are read
        // from this player's rack.
        ScriptedPlayer& mover = t % 2 ? karl : jack;
        // In each five turns, three are placements, then come a pass and an exchange, so no more
        // than two turns in a row go by without a placement. Forty turns make 24 placements of two
        // tiles: 48 on the board and 14 in the racks leave 38 of the 100 tiles in the bag, so the
        // racks can still be refilled.
        if (t % 5 == 3) {
            cycle.passPlayerTurn();
        } else if (t % 5 == 4) {
            // An exchanged tile is named in lower case, so E goes back as 'e'; tolower leaves the
            // blank '*' as it is.
            EXPECT_TRUE(cycle.exchangePlayerTurn(
                {Put(EXCHANGE_POS, static_cast<Square>(std::tolower(mover.letters[0])))}));
        } else {
            Move move;
            std::vector<Pos> squares = nextPair(board);
            for (size_t i = 0; i < squares.size(); ++i) {
                char c = mover.letters[i];
                move.push_back(c == '*' ? Put(squares[i], 'T', true)
                                        : Put(squares[i], static_cast<Square>(c)));
            }
            // Check and score come before playMove, while the squares of the move are still free
            // on the board. The score is handed to the mover first, so that it is there when the
            // turn is recorded.
            MoveCheck check(board, move, nullptr);
            EXPECT_EQ(check.check(), MoveCheck::Failure::None) << "turn " << t + 1;
            mover.moveScore = check.score();
            cycle.playMove(move);
        }
        EXPECT_NE(cycle.nextPlayersTurn(), TurnCycle::Next::GameOver);
    }
    // The lexicon and layout names keep their defaults, which are the ones loaded at the top;
    // change both places together.
    game.moves = record.moves;
    game.letters = record.lettersDrawed;
    game.scores = record.scores;
    return game;
}

// Dealt: seat 1 C A * I O N R, seat 2 L S U D G E A; turn 1 seat 1 lays C and the
// blank as A and draws O and I; turn 2 seat 2 passes.
SavedGame twoTurnGame() {
    SavedGame game;
    game.moves = {{Put(112, 'C'), Put(113, 'A', true)}, {}};
    game.scores = {6, 0}; // C 3 and a blank, on the star's double word
    game.players = {{"MainHumanPlayer", -1, "Jack", "us_owl2.trie"}, {"Bot", 2, "Karl", "us_owl2.trie"}};
    // The tiles stand in the order drawn: seven for seat 1, seven for seat 2, then the two that
    // refill seat 1, 16 in all.
    for (char tile : std::string("CA*IONRLSUDGEAOI"))
        game.letters.push_back(static_cast<Square>(tile));
    return game;
}

} // namespace

using SavingGameTest = FreshStore;

TEST_F(SavingGameTest, RecordsAreWrittenInTheirTextFormsAndReadBackAlike) {
    SavedGame game;
    // One turn of each kind: a placement with a blank laid as A, a pass, and an exchange that
    // gives back an E and a blank.
    game.moves = {{Put(112, 'C'), Put(113, 'A', true)}, {}, {Put(EXCHANGE_POS, 'e'), Put(EXCHANGE_POS, '*')}};
    game.letters = {'E', 'S', '*'};
    game.players = {{"MainHumanPlayer", -1, "Jack", "fr_ods6.trie"}, {"Bot", 2, "Karl", "fr_ods6.trie"}};
    game.scores = {24, 0, 0};
    game.dictionary = "fr_ods6";
    ASSERT_TRUE(game.save());

    // A tile is written position:letter:joker, and the pass is the nothing between two ';'. The
    // blank laid as A has joker 1, while the blank given back is '*' with joker 0, because it
    // stands for no letter.
    EXPECT_EQ(store().getString("UD_KEY_MOVES"), "112:C:0,113:A:1,;;-9999:e:0,-9999:*:0,;");
    EXPECT_EQ(store().getString("UD_KEY_LETTERS_DRAWED"), "E;S;*;");
    EXPECT_EQ(store().getString("UD_KEY_PLAYERS"),
              "MainHumanPlayer,-1,Jack,fr_ods6.trie;Bot,2,Karl,fr_ods6.trie;");
    EXPECT_EQ(store().getString("UD_KEY_SCORES"), "24;0;0;");
    EXPECT_EQ(store().getString("UD_KEY_DICTIONNARY_FILE"), "fr_ods6");
    EXPECT_EQ(store().getString("UD_KEY_LAYOUT_FILE"), "classic");
    EXPECT_EQ(storedGame(), game);
    // The text does not name the kind of a turn, so pass and exchange must be recognised from the
    // tiles read back.
    const std::vector<Move> moves = SavingGame::getMoves();
    EXPECT_TRUE(moves[0][1].joker);
    EXPECT_TRUE(isPass(moves[1]));
    EXPECT_TRUE(isExchange(moves[2]));

    // A game of passes only: one ';' per turn, read back as as many empty moves.
    SavingGame::saveMoves({{}, {}, {}});
    EXPECT_EQ(store().getString("UD_KEY_MOVES"), ";;;");
    EXPECT_EQ(SavingGame::getMoves(), std::vector<Move>(3));
}

TEST_F(SavingGameTest, AnEmptyStoreHoldsNoSavedGame) {
    // The two names are spelled out because the defaults of SavedGame would put a lexicon and a
    // layout there. The outer parentheses keep the commas within the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(storedGame(), (SavedGame{{}, {}, {}, {}, "", ""}));
    EXPECT_FALSE(SavingGame::couldRestoreGame());
    EXPECT_FALSE(SavingGame::doRestoreGame());
    EXPECT_FALSE(SavingGame::hasSavedGame());
    SavingGame::Verdict verdict = SavingGame::checkSavedGame();
    EXPECT_FALSE(verdict.sound);
    EXPECT_EQ(verdict.reason, "no saved game");
}

TEST_F(SavingGameTest, SaveGameMarksTheGameRestorableAndLeavesTheResumeFlag) {
    for (bool resume : {false, true}) {
        // Cleared first, so that only the save can have set it. The resume flag is tried with both
        // values, since a single one could not tell a flag left alone from one overwritten with
        // that value.
        SavingGame::setCouldRestoreGame(false);
        SavingGame::setDoRestoreGame(resume);
        ASSERT_TRUE(playedGame(3).save());
        EXPECT_TRUE(SavingGame::couldRestoreGame());
        EXPECT_EQ(SavingGame::doRestoreGame(), resume);
    }
}

TEST_F(SavingGameTest, ASaveThatCannotReachTheDiskIsNotReportedSaved) {
    // A file where the writable directory should be: the store lives in memory,
    // takes every write, and keeps none of them past the run.
    std::ofstream(home / "file") << "in the way";
    setenv("LEXORA_HOME", (home / "file").c_str(), 1);
    // Drops the store opened under the old directory, so that the next use opens one under the new
    // path. The assertion after it makes sure the store really is in memory before the save is
    // judged.
    engine::SettingsStore::resetShared();
    ASSERT_TRUE(store().inMemory());
    EXPECT_FALSE(playedGame(3).save());
}

TEST_F(SavingGameTest, ReadersPassOnTextNoWriterProducedWithoutJudgingIt) {
    store().setString("UD_KEY_MOVES", "12x:C,5::1,;7");
    store().setString("UD_KEY_LETTERS_DRAWED", "EX;;S");
    store().setString("UD_KEY_SCORES", "4;abc;-3");
    // Numbers are read as far as they go: "12x" gives 12 and "abc" gives 0. A missing letter is
    // tile 0, a missing joker is false, and the last "7" counts as a turn without its ',' or ';'.
    // An unreadable entry keeps its place, so those after it do not shift.
    EXPECT_EQ(SavingGame::getMoves(), (std::vector<Move>{{Put(12, 'C'), Put(5, 0, true)}, {Put(7, 0)}}));
    EXPECT_EQ(SavingGame::getLettersDrawed(), (std::vector<Square>{'E', 0, 'S'}));
    EXPECT_EQ(SavingGame::getScores(), (std::vector<int>{4, 0, -3}));
}

TEST_F(SavingGameTest, GamesTheTurnCycleRecordsAreSound) {
    // With no turns the record holds just the two racks dealt, 14 tiles; one turn is a single
    // placement, and forty bring in passes and exchanges.
    for (int turns : {0, 1, 40}) {
        SavedGame game = playedGame(turns);
        // A seat may name its lexicon by the path it opened.
        if (turns == 1) game.players[1].dictionary = "/home/ann/.local/share/lexora/us_owl2.trie";
        ASSERT_TRUE(game.save());
        SavingGame::Verdict verdict = SavingGame::checkSavedGame();
        EXPECT_TRUE(verdict.sound) << turns << " turns: " << verdict.reason;
        EXPECT_EQ(verdict.reason, "");
    }
}

TEST_F(SavingGameTest, TheCheckSaysWhyASaveNoWriterProducedCannotBeReplayed) {
    const std::string seat1 = "MainHumanPlayer,-1,Jack,us_owl2.trie;";
    // Two racks of seven, the fewest tiles a two-seat game can have drawn; cases put a wrong entry
    // before or after them.
    const std::string fourteen = "E;A;I;O;N;R;T;L;S;U;D;G;E;A;";
    // The text under one key is replaced and the others keep the values of twoTurnGame, so a case
    // that drops a turn is left with two scores and is refused for that.
    struct Case {
        const char* key;
        std::string text;
        const char* reason;
    };
    // The form of the texts is judged before the turns are played: "12;x;" is refused for the 'x'
    // of turn 2, although the 12 of turn 1 is not the 6 the rules give either. Among the
    // positions, 225 is the first number past a board of 15 * 15, 128 lies diagonally below 112,
    // and 112 with 114 leaves 113 empty.
    const Case cases[] = {
        {"UD_KEY_MOVES", "112:C:0,113:A,;;", "turn 1: \"113:A\" is not position:tile:joker"},
        {"UD_KEY_MOVES", "225:C:0,;;", "turn 1: position 225 is off the board"},
        {"UD_KEY_MOVES", "-1:C:0,;;", "turn 1: position -1 is off the board"},
        {"UD_KEY_MOVES", "11x:C:0,;;", "turn 1: position \"11x\" is not a number"},
        {"UD_KEY_MOVES", "112:3:0,;;", "turn 1: tile \"3\" is not a tile of this set"},
        {"UD_KEY_MOVES", "112:C:2,;;", "turn 1: joker flag \"2\" is not 0 or 1"},
        {"UD_KEY_MOVES", "112:C:0,;-9999:E:0,;", "turn 2: exchanged tile \"E\" is not a tile of this set"},
        {"UD_KEY_MOVES", "112:C:0,-9999:e:0,;;", "turn 1: exchanged and laid tiles in one turn"},
        {"UD_KEY_MOVES", "112:C:0,;112:A:0,;", "turn 2: square 112 already holds a tile"},
        {"UD_KEY_MOVES", "112:C:0,128:A:0,;;", "turn 1: the tiles are not in one line"},
        {"UD_KEY_MOVES", "1:A:0,2:A:0,3:A:0,4:A:0,5:A:0,6:A:0,7:A:0,8:A:0,;;",
         "turn 1: 8 tiles, more than a rack holds"},
        {"UD_KEY_MOVES", "112:C:0,;;7", "the turn list does not end with ';'"},
        {"UD_KEY_MOVES", "112:C:0;;", "turn 1: \"112:C:0\" does not end with ','"},
        {"UD_KEY_MOVES", "112:C:0,;", "2 scores for 1 turns"},
        {"UD_KEY_SCORES", "12;", "1 scores for 2 turns"},
        // Judged by the rules of play on the board before each turn.
        {"UD_KEY_MOVES", "113:C:0,114:A:1,;;",
         "turn 1: a placement the rules refuse (You have to put a letter on the star position)"},
        {"UD_KEY_MOVES", "112:C:0,114:A:1,;;",
         "turn 1: a placement the rules refuse (There is an empty space in letters you put)"},
        {"UD_KEY_SCORES", "2147483647;0;",
         "turn 1: a placement saved with the score 2147483647, the rules give 6"},
        {"UD_KEY_SCORES", "7;0;", "turn 1: a placement saved with the score 7, the rules give 6"},
        {"UD_KEY_SCORES", "12;x;", "turn 2: score \"x\" is not a number"},
        {"UD_KEY_SCORES", "12;5;", "turn 2: a pass that scores 5"},
        {"UD_KEY_SCORES", "-12;0;", "turn 1: a negative score"},
        {"UD_KEY_PLAYERS", seat1, "1 seats (a game has 2 to 5)"},
        {"UD_KEY_PLAYERS", "MainHumanPlayer,-1,Jack;Bot,2,Karl,us_owl2.trie;",
         "seat 1: \"MainHumanPlayer,-1,Jack\" is not type,level,name,lexicon"},
        {"UD_KEY_PLAYERS", seat1 + "Bot,two,Karl,us_owl2.trie;", "seat 2: level \"two\" is not a number"},
        {"UD_KEY_PLAYERS", seat1 + "Bot,7,Karl,us_owl2.trie;", "seat 2: no computer strength 7"},
        {"UD_KEY_PLAYERS", seat1 + "HumanPlayer,3,Ann,us_owl2.trie;", "seat 2: a person with level 3"},
        {"UD_KEY_PLAYERS", seat1 + seat1, "seat 2: a second main player"},
        {"UD_KEY_PLAYERS", seat1 + "Robot,2,Karl,us_owl2.trie;", "seat 2: unknown player type \"Robot\""},
        {"UD_KEY_PLAYERS", seat1 + "Bot,2,K4rl,us_owl2.trie;",
         "seat 2: the name \"K4rl\" is not 1 to 10 letters"},
        {"UD_KEY_PLAYERS", seat1 + "Bot,2,,us_owl2.trie;", "seat 2: the name \"\" is not 1 to 10 letters"},
        {"UD_KEY_PLAYERS", seat1 + "Bot,2,Karl,fr_ods6.trie;",
         "seat 2: lexicon \"fr_ods6.trie\" is not the game's \"us_owl2.trie\""},
        {"UD_KEY_LETTERS_DRAWED", "EE;" + fourteen, "drawn tile 1 \"EE\" is not a tile of this set"},
        {"UD_KEY_LETTERS_DRAWED", ";" + fourteen, "drawn tile 1 \"\" is not a tile of this set"},
        {"UD_KEY_LETTERS_DRAWED", "Z;Z;" + fourteen, "2 tiles \"Z\" drawn, the bag held at most 1"},
        {"UD_KEY_LETTERS_DRAWED", "E;A;I;", "3 tiles drawn, fewer than the 14 of the first racks"},
        {"UD_KEY_LETTERS_DRAWED", fourteen + "E", "the drawn tiles do not end with ';'"},
        {"UD_KEY_DICTIONNARY_FILE", "xx_lex", "unknown lexicon \"xx_lex\""},
        {"UD_KEY_LAYOUT_FILE", "../classic", "unknown board layout \"../classic\""},
    };
    for (const Case& c : cases) {
        // Saves the sound game anew, since the altered key of the last round is still in the
        // store. With the base proved sound, a refusal can only come from the text put in next.
        ASSERT_TRUE(twoTurnGame().save());
        ASSERT_TRUE(SavingGame::checkSavedGame().sound) << "the base game of the table must be sound";
        store().setString(c.key, c.text);
        SavingGame::Verdict verdict = SavingGame::checkSavedGame();
        EXPECT_FALSE(verdict.sound) << c.key << " = " << c.text;
        EXPECT_EQ(verdict.reason, c.reason) << c.key << " = " << c.text;
    }
}

TEST_F(SavingGameTest, TheCheckPlaysTheTurnsOverTheRacksAndTheBag) {
    // The deal of twoTurnGame: the first seven tiles are the rack of seat 1, the next seven that
    // of seat 2, and what a case adds is drawn for refills.
    const std::string dealt = "C;A;*;I;O;N;R;L;S;U;D;G;E;A;";
    // The default scores fit the cases of two turns; a case with more turns has to give its own.
    struct Case {
        std::string moves;
        std::string letters;
        const char* reason;
        std::string scores = "6;0;";
    };
    // These texts are well formed and fail only once they are played. Two blanks are laid from a
    // rack with one; 14 dealt and 2 refilled make 16 of 17 tiles. Two Z's pass the count because
    // one is given back, but drawn tile 15 comes before that exchange. In the last case turns 2 to
    // 7 are the six passes, so turn 8 comes too late.
    const Case cases[] = {
        {"112:C:1,113:A:1,;;", dealt + "O;I;", "turn 1: seat 1 has no blank to lay"},
        {"112:C:0,113:A:1,;-9999:z:0,;", dealt + "O;I;", "turn 2: seat 2 has no \"z\" to give back"},
        {"112:C:0,113:A:1,;;", dealt + "O;",
         "turn 1: seat 1 refills its rack, but the drawn tiles have run out"},
        {"112:C:0,113:A:1,;;", dealt + "O;I;E;", "the racks took 16 of the 17 drawn tiles"},
        // The one Z goes back only on turn 2: seat 1 cannot draw it on turn 1.
        {"112:C:0,113:A:1,;-9999:z:0,;", "C;A;*;I;O;N;R;Z;S;U;D;G;E;A;Z;I;L;",
         "turn 1: seat 1 refills its rack, but drawn tile 15 \"Z\" is no longer in the bag"},
        // An exchange names the rack's own tile; seat 2 holds a blank but no E.
        {"112:C:0,113:A:1,;-9999:e:0,;", "C;A;*;I;O;N;R;*;S;U;D;G;L;A;O;I;X;",
         "turn 2: seat 2 has no \"e\" to give back"},
        // Six passes in a row end a two-seat game.
        {"112:C:0,113:A:1,;;;;;;;;", dealt + "O;I;", "turn 8 follows the end of the game",
         "6;0;0;0;0;0;0;0;"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(twoTurnGame().save());
        ASSERT_TRUE(SavingGame::checkSavedGame().sound) << "the base game must be sound";
        // The three texts are replaced together because they must agree with each other: eight
        // turns, for instance, need eight scores.
        store().setString("UD_KEY_MOVES", c.moves);
        store().setString("UD_KEY_LETTERS_DRAWED", c.letters);
        store().setString("UD_KEY_SCORES", c.scores);
        SavingGame::Verdict verdict = SavingGame::checkSavedGame();
        EXPECT_FALSE(verdict.sound) << c.moves << " / " << c.letters;
        EXPECT_EQ(verdict.reason, c.reason) << c.moves << " / " << c.letters;
    }
}

TEST_F(SavingGameTest, TheCheckLeavesTheRuleTablesAsTheyWere) {
    loadRulesText("5\nA 3 1\nB 2 2\n", "...\n.+.\n...\n");
    ASSERT_EQ(Rules::xsize(), 3);
    ASSERT_TRUE(playedGame(4).save()); // loads the English set for building the game
    // Loaded a second time because playedGame has put the English tables in their place. The check
    // now has to judge a game on 15 by 15 squares while a board of 3 by 3 is in force, and must
    // put the small tables back when it is done.
    loadRulesText("5\nA 3 1\nB 2 2\n", "...\n.+.\n...\n");
    EXPECT_TRUE(SavingGame::checkSavedGame().sound);
    EXPECT_EQ(Rules::xsize(), 3);
    EXPECT_EQ(Rules::numFields(), 9);
    EXPECT_EQ(Rules::maxRackTiles(), 5);
    EXPECT_EQ(Rules::frequency('B'), 2u);
    EXPECT_EQ(Rules::frequency('Z'), 0u);
}

TEST_F(SavingGameTest, AGameKilledWhileSavingResumesAsThePreviousOrTheNewSave) {
    // The games differ in their number of turns, so what the store holds after a kill can match at
    // most one of them.
    const SavedGame previous = playedGame(20);
    const SavedGame next = playedGame(40);
    int heldPrevious = 0, heldNext = 0;
    killpoints::Steps steps;
    steps.before = [&] {
        // Closes the store before its directory is deleted; the save below then opens a new one in
        // the empty directory, so a round starts with the previous game alone.
        engine::SettingsStore::resetShared();
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        previous.save();
        engine::SettingsStore::resetShared(); // no connection may cross the fork
    };
    // Opens the child's own store ahead of the write step, so that opening it is not part of the
    // save under test.
    steps.childSetUp = [] { engine::SettingsStore::shared(); };
    steps.childWrite = [&] {
        next.save();
        // Closing belongs to the step, so that whatever is written on closing can be interrupted
        // as well.
        engine::SettingsStore::resetShared();
    };
    steps.after = [&] {
        // No store is open in this process at this point, so the read opens one on what the killed
        // child left on disk. The reset at the end leaves none open for the next round.
        SavedGame held = storedGame();
        heldPrevious += held == previous;
        heldNext += held == next;
        EXPECT_TRUE(held == previous || held == next) << "a mix of two saved games";
        EXPECT_TRUE(SavingGame::checkSavedGame().sound) << SavingGame::checkSavedGame().reason;
        EXPECT_TRUE(SavingGame::couldRestoreGame());
        engine::SettingsStore::resetShared();
    };
    int points = killpoints::killAtEveryWrite(steps);
    EXPECT_GE(points, 5);
    // A round adds to one counter if it finds a whole save and to neither if it finds a mix, so
    // the sum reaches the number of kill points only when no round held a mix. The next two checks
    // want both outcomes, which shows that the kills fell on either side of the moment the new
    // save takes hold.
    EXPECT_EQ(heldPrevious + heldNext, points);
    EXPECT_GT(heldPrevious, 0);
    EXPECT_GT(heldNext, 0);
    RecordProperty("kill_points", points);
    RecordProperty("held_previous", heldPrevious);
}

// The generator's state travels with every save, and the check before a replay,
// which draws every saved tile through the bag, leaves the generator alone.
TEST_F(SavingGameTest, TheGeneratorStateIsSavedAndTheCheckDoesNotMoveIt) {
    const SavedGame game = playedGame(12);
    // Seeded after playedGame, which sets a seed of its own. The extra draw moves the generator
    // off its starting state, so a save that kept only a seed would not pass.
    srand48(2024);
    lrand48();
    const RandomState atSave = RandomState::current();
    EXPECT_EQ(RandomState::current(), atSave) << "reading the state moves the generator";
    ASSERT_TRUE(game.save());
    ASSERT_TRUE(SavingGame::hasRandomState());
    EXPECT_EQ(SavingGame::getRandomState(), atSave);

    // Draws the number that follows the saved state as a yardstick, then winds the generator back.
    // Had the check drawn even once, the draw after it would give a later number.
    const long next = lrand48();
    atSave.apply();
    ASSERT_TRUE(SavingGame::checkSavedGame().sound);
    EXPECT_EQ(lrand48(), next) << "the check moved the generator";

    // A state saveGame could not have written is refused; the forms it writes read back.
    for (const char* text : {"1:2", "1:2:3:", "1:2:x", "65536:0:0", "01:2:3", ""}) {
        // A state is three numbers of 16 bits, so 65536 is one too many. "01:2:3" would name a
        // valid state, but it is refused because toText writes no leading zero.
        store().setString("UD_KEY_RANDOM_STATE", text);
        EXPECT_FALSE(SavingGame::getRandomState()) << text;
        EXPECT_FALSE(SavingGame::checkSavedGame().sound) << text;
    }
    for (const RandomState& s : {RandomState{{0, 0, 0}}, RandomState{{65535, 1, 4660}}})
        EXPECT_EQ(RandomState::fromText(s.toText()), s);
}

// A replay that ends puts the saved generator state back, so the game goes on
// drawing as it would have; a save from before the state was kept goes on from
// wherever the generator is.
TEST_F(SavingGameTest, TheEndOfAReplayPutsTheSavedGeneratorStateBack) {
    GameRecord record;
    record.restoring = true;
    record.replayRandomState = RandomState{{1, 2, 3}};
    // Moves the generator elsewhere, so that the state found after endReplay can only have come
    // from the record.
    srand48(99);
    record.endReplay();
    EXPECT_FALSE(record.restoring);
    EXPECT_EQ(RandomState::current(), (RandomState{{1, 2, 3}}));
    // This record has no saved state set, so endReplay must leave the generator where the seed put
    // it.
    GameRecord old;
    old.restoring = true;
    srand48(99);
    const RandomState fresh = RandomState::current();
    old.endReplay();
    EXPECT_EQ(RandomState::current(), fresh);
}
