// The turns of a game as a person reads them back: one row per turn in play
// order (who, the words formed and where, the points; a pass or an exchange
// named as such), then the end adjustments. It is read from the record alone
// (the turns, their scores, the number of seats), by replaying the placements
// on a board of its own, so a resumed game tells the same story as the one
// played without a break. The game screen's header line and its history view
// show these rows.
#pragma once

#include "BoardModel.h"
#include "GameTypes.h"

#include <optional>
#include <string>
#include <vector>

struct HistoryRow {
    enum class Kind {
        Placement,
        Pass,
        Exchange,
        TilesLeft, // the end of the game: the points of the tiles left on the rack, taken off
        WentOut,   // the end of the game: the seat that went out gains the others' tiles
    };
    Kind kind = Kind::Pass;
    int seat = 0; // in play order
    // Placement: the main word first, then each cross word; a blank's letter in lower case.
    std::vector<std::string> words;
    // Placement: the main word's first square ("8H" across, "H8" down).
    std::string coordinate;
    int points = 0;
    // Placement: the squares laid.
    std::vector<Pos> squares;
    // Exchange: how many tiles went back to the bag.
    int tilesExchanged = 0;
};

// `moves` and `scores` as the record holds them (seat k % seats played turn k);
// `endAdjustments`: once the game is over, each seat's final adjustment (0 for
// none), else empty. The rules and the layout must be loaded.
std::vector<HistoryRow> moveHistory(const std::vector<Move>& moves, const std::vector<int>& scores, int seats,
                                    const std::vector<int>& endAdjustments = {});

// The last turn's row alone, read on `board` as it is after that turn: what the
// game screen's header shows after every turn, without replaying the game. None
// before the first turn.
std::optional<HistoryRow> lastTurnRow(const BoardModel& board, const std::vector<Move>& moves,
                                      const std::vector<int>& scores, int seats);
