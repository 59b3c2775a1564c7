// The game screen as the person finds it at the start of their turn, read from
// a headless twin that resumes the saved game: what lies on the board and on the
// person's rack (so that lexora-cli can be asked for a legal move) and where the
// squares, the rack's tiles, the menu bar's buttons and the popups' answers are.
#pragma once

#include "ScreenTwin.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct GameTable {
    bool loaded = false;
    bool personsTurn = false;
    std::string lexicon, layout; // base names ("us_owl2", "classic")
    // 15 lines of 15: '.' empty, 'A'-'Z' a tile, 'a'-'z' a blank (lexora-cli's board format).
    std::string board;
    // The rack, a character a slot in slot order: a letter (upper case), '*' a
    // blank, ' ' an empty slot.
    std::string rack;
    std::vector<WindowPoint> rackSlots;
    // Square centres, row-major (y * 15 + x).
    std::vector<WindowPoint> squares;
    WindowPoint play, pass, exchange;
    PixelRect boardArea, rackArea, scoreTable;
    // The pass confirmation's yes, and the exchange view's OK and its rack slots
    // (found by opening them on the twin).
    WindowPoint passYes, exchangeOk;
    std::vector<WindowPoint> exchangeSlots;
    bool passPopupFound = false, exchangeViewFound = false;
    // The strip at the table's lower edge: a tap pulls the score details down.
    WindowPoint scoreStrip;
    // The bag (a tap shows the tiles not seen), and the in-game menu's history button.
    WindowPoint bag, menuHistory;
};

GameTable readGameTable(engine::Size window, const std::filesystem::path& gameHome,
                        const std::filesystem::path& twinHome);

// A placement lexora-cli found: the tiles to lay, by square and letter.
struct PlannedMove {
    std::string line; // as lexora-cli printed it
    int score = 0;
    struct Tile {
        int x, y;
        char letter; // upper case
        int slot;    // the rack slot it comes from
    };
    std::vector<Tile> tiles;
};

// The best-scoring placement of `movesOutput` that lays no blank, with each
// tile matched to a rack slot; none when there is none.
std::optional<PlannedMove> planMove(const std::string& movesOutput, const GameTable& table);
