// Writes a saved game into LEXORA_HOME=DIR through the game's own writer, for the
// tests of "lexora-cli saved": "sound" as the turn cycle records one, "unsound"
// with a tile laid off the board, "fill" the sound game and then, with the store
// still open, the game one pass longer after the file system has been filled up.
// "old" writes the sound game as saves were written before the generator's state
// was kept; "restorable" marks the game saved in DIR restorable again, as a kill
// between the last turn's save and the end of the game leaves it; "odd-seats"
// stores a set-up whose seats a resume would refuse (a name with an apostrophe, a
// strength past any number).
// Exits 0 when saveGame says the (last) save landed, 3 when it says it did not.
#include "SavingGame.h"
#include "SavingParam.h"

#include "engine/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool saveSoundGame(bool onePassMore = false) {
    std::vector<Square> letters;
    // Seat 1 is dealt the C and the blank it lays, draws E and the other blank, and
    // gives both back for L and S.
    for (char c : std::string("CA*IONREAIONRTE*LS"))
        letters.push_back(static_cast<Square>(c));
    std::vector<Move> moves = {
        {Put(112, 'C'), Put(113, 'A', true)}, {}, {Put(EXCHANGE_POS, 'e'), Put(EXCHANGE_POS, '*')}};
    std::vector<int> scores = {6, 0, 0}; // C and a blank on the star
    // A save of the same records would change no page and so need no space.
    if (onePassMore) {
        moves.push_back({});
        scores.push_back(0);
    }
    return SavingGame::saveGame(
        moves, letters, {{"MainHumanPlayer", -1, "Jack", "us_owl2.trie"}, {"Bot", 2, "Karl", "us_owl2.trie"}},
        scores, "us_owl2", "classic");
}

// Writes zeros beside the store until the file system refuses more.
void fillUp(const std::string& dir) {
    FILE* out = std::fopen((dir + "/filler").c_str(), "wb");
    if (!out) return;
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, out) == sizeof block && std::fflush(out) == 0) {
    }
    std::fclose(out);
}

} // namespace

int main(int argc, char** argv) {
    std::string kind = argc == 3 ? argv[2] : "";
    if (kind != "sound" && kind != "unsound" && kind != "fill" && kind != "old" && kind != "restorable" &&
        kind != "odd-seats") {
        std::fprintf(stderr, "usage: saved_game_fixture DIR sound|unsound|fill|old|restorable|odd-seats\n");
        return 2;
    }
    setenv("LEXORA_HOME", argv[1], 1);
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (kind == "restorable") return store.setBool("UD_KEY_COULD_RESTORE", true) ? 0 : 3;
    if (kind == "odd-seats") {
        SavingParam::saveParam("US_OWL2", 2, {{"Bot", 2, "Karl", "US_OWL2"}, {"Bot", 3, "Alex", "US_OWL2"}},
                               "CLASSIC");
        return store.setString("UD_KEY_PARAM_PLAYERS", "Bot,2,O'Brien,US_OWL2;Bot,99999999999,Alex,US_OWL2;")
                   ? 0
                   : 3;
    }
    if (kind == "old") {
        // The records of the sound game copied into a fresh store: everything but the generator's state.
        const std::string home = argv[1];
        setenv("LEXORA_HOME", (home + "/sound").c_str(), 1);
        bool saved = saveSoundGame();
        const std::vector<Move> moves = SavingGame::getMoves();
        const std::vector<Square> letters = SavingGame::getLettersDrawed();
        const std::vector<SavedPlayerStruct> players = SavingGame::getPlayers();
        const std::vector<int> scores = SavingGame::getScores();
        setenv("LEXORA_HOME", home.c_str(), 1);
        return saved && engine::SettingsStore::shared().group([&] {
            SavingGame::saveMoves(moves);
            SavingGame::saveLettersDrawed(letters);
            SavingGame::savePlayers(players);
            SavingGame::saveScores(scores);
            SavingGame::saveDictionnaryFile("us_owl2");
            SavingGame::saveLayoutStyleFile("classic");
            SavingGame::setCouldRestoreGame(true);
        })
                   ? 0
                   : 3;
    }
    bool saved = saveSoundGame();
    if (kind == "unsound")
        engine::SettingsStore::shared().setString("UD_KEY_MOVES", "112:C:0,240:A:1,;;-9999:e:0,-9999:*:0,;");
    if (kind == "fill" && saved) {
        fillUp(argv[1]);
        saved = saveSoundGame(true);
    }
    return saved ? 0 : 3;
}
