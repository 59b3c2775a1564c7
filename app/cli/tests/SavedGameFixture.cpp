// Writes a saved game into LEXORA_HOME=DIR through the game's own writer, for the
// tests of "lexora-cli saved": "sound" as the turn cycle records one, "unsound"
// with a tile laid off the board, "fill" the sound game and then, with the store
// still open, the game one pass longer after the file system has been filled up.
// Exits 0 when saveGame says the (last) save landed, 3 when it says it did not.
#include "SavingGame.h"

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
    if (kind != "sound" && kind != "unsound" && kind != "fill") {
        std::fprintf(stderr, "usage: saved_game_fixture DIR sound|unsound|fill\n");
        return 2;
    }
    setenv("LEXORA_HOME", argv[1], 1);
    bool saved = saveSoundGame();
    if (kind == "unsound")
        engine::SettingsStore::shared().setString("UD_KEY_MOVES", "112:C:0,240:A:1,;;-9999:e:0,-9999:*:0,;");
    if (kind == "fill" && saved) {
        fillUp(argv[1]);
        saved = saveSoundGame(true);
    }
    return saved ? 0 : 3;
}
