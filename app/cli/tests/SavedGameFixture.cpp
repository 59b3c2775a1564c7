// Writes a saved game into LEXORA_HOME=DIR through the game's own writer, for the
// tests of "lexora-cli saved": "sound" as the turn cycle records one, "unsound"
// with a tile laid off the board.
#include "SavingGame.h"

#include "engine/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    std::string kind = argc == 3 ? argv[2] : "";
    if (kind != "sound" && kind != "unsound") {
        std::fprintf(stderr, "usage: saved_game_fixture DIR sound|unsound\n");
        return 2;
    }
    setenv("LEXORA_HOME", argv[1], 1);
    std::vector<Square> letters;
    // Seat 1 is dealt the C and the blank it lays, draws E and the other blank, and
    // gives both back for L and S.
    for (char c : std::string("CA*IONREAIONRTE*LS"))
        letters.push_back(static_cast<Square>(c));
    std::vector<Move> moves = {
        {Put(112, 'C'), Put(113, 'A', true)}, {}, {Put(EXCHANGE_POS, 'e'), Put(EXCHANGE_POS, '*')}};
    bool saved = SavingGame::saveGame(
        moves, letters, {{"MainHumanPlayer", -1, "Jack", "us_owl2.trie"}, {"Bot", 2, "Karl", "us_owl2.trie"}},
        {12, 0, 0}, "us_owl2", "classic");
    if (kind == "unsound")
        engine::SettingsStore::shared().setString("UD_KEY_MOVES", "112:C:0,240:A:1,;;-9999:e:0,-9999:*:0,;");
    return saved ? 0 : 1;
}
