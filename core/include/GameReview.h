// The review of a played game, turn by turn: the board as it was before each
// turn, the move played, the best placement that turn's rack allowed (by score)
// and the points left (best score less the score played, never below 0), and per
// seat the points left in all and the full-rack plays found and missed.
//
// The move generator runs for a turn only when that turn's best move is first
// asked for, and its answer is kept: opening the review of a long game costs the
// boards of its turns and one generation, not one per turn.
#pragma once

#include "BoardModel.h"
#include "PlayedGame.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Bot;

class GameReview {
  public:
    // The rules and layout of the game must be loaded (Rules::loadAssets); the
    // lexicon (game.lexicon + ".trie") is opened by the first best().
    explicit GameReview(PlayedGame game);
    ~GameReview();
    GameReview(const GameReview&) = delete;
    GameReview& operator=(const GameReview&) = delete;

    const PlayedGame& game() const { return played; }
    int turns() const { return static_cast<int>(played.turns.size()); }
    // The board before turn `t` (0-based): every placement of the turns before it.
    const BoardModel& boardBefore(int t) const { return boards[t]; }

    struct Best {
        Move move;        // empty when the rack had no placement
        std::string text; // "8H WORD", or "pass" when there was none
        int score = 0;
        bool fullRackExisted = false; // some placement laid every tile of a full rack
    };
    // The highest-scoring placement of turn t's rack on the board before it; among
    // equal scores the first by coordinate, then by word, as `lexora-cli moves` lists them.
    const Best& best(int t);
    // best(t).score less the score played, 0 at least.
    int pointsLeft(int t);
    // Turn t's move as the terminal tool writes it: "8H WORD", "pass" or "exchange LETTERS".
    std::string playedText(int t) const;

    struct SeatSummary {
        int pointsLeft = 0;
        int fullRacksPlayed = 0; // placements that laid a full rack
        int fullRacksMissed = 0; // turns where one existed and another move was played
    };
    // Runs the generator on every turn of the seat not yet reviewed.
    SeatSummary summary(int seat);

  private:
    void moveBotTo(int t);

    PlayedGame played;
    std::vector<BoardModel> boards;
    std::vector<std::optional<Best>> bests;
    std::unique_ptr<Bot> bot;
    int botAt = 0; // the turn whose board the bot holds
};
