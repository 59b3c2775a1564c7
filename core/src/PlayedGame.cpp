/*
 * Rebuilds a played game, turn by turn with racks, scores and totals, from its logged moves, draws
 * and scores. playedGameFromLog queues the log in a GameRecord marked as restoring and drives a
 * TurnCycle over scripted players, while TurnNotes listens and collects the turns. The end
 * adjustments are then read from the players' histories.
 */
#include "PlayedGame.h"

#include "BagModel.h"
#include "BoardModel.h"
#include "GameRecord.h"
#include "ScriptedPlayer.h"
#include "TurnCycle.h"

#include <ctime>
#include <memory>

namespace {

// Notes each turn's rack as the turn starts, and what the turn came to.
struct TurnNotes : TurnListener {
    explicit TurnNotes(const std::vector<Player*>& seats) : seats(seats) {}
    // A copy is needed, because playing the turn changes the seat's letters in place.
    void turnStarted(Player& seat) override { rackBefore = seat.letters; }
    void turnPlayed(Player& seat, const Move& move, int score) override {
        game.turns.push_back({seatIndex(seat), rackBefore, move, score, seat.score});
    }
    // Finds the seat by address, so the listener must be given the same Player objects as the turn
    // cycle.
    int seatIndex(const Player& seat) const {
        for (size_t i = 0; i < seats.size(); ++i)
            if (seats[i] == &seat) return static_cast<int>(i);
        return 0;
    }
    const std::vector<Player*>& seats;
    std::string rackBefore;
    PlayedGame game;
};

} // namespace

std::vector<int> PlayedGame::totals() const {
    std::vector<int> sums(seats.size(), 0);
    // Each turn carries a running total, so a later one overwrites rather than adds: totals of 10
    // and then 25 leave 25. The end adjustments come last for the same reason, and a seat with
    // neither stays at 0.
    for (const PlayedTurn& turn : turns)
        if (turn.seat >= 0 && turn.seat < static_cast<int>(sums.size())) sums[turn.seat] = turn.total;
    for (const EndAdjustment& end : ends)
        if (end.seat >= 0 && end.seat < static_cast<int>(sums.size())) sums[end.seat] = end.total;
    return sums;
}

std::string utcDateNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

PlayedGame playedGameFromLog(const std::vector<Move>& moves, const std::vector<Square>& lettersDrawn,
                             const std::vector<SavedPlayerStruct>& savedSeats, const std::vector<int>& scores,
                             const std::string& lexicon, const std::string& layout) {
    GameRecord record;
    record.restoring = true;
    record.replayMoves = moves;
    record.replayLettersDrawed = lettersDrawn;
    record.replayScores = scores;
    LiveGameRecord live(record);
    // owned keeps the players alive; seats, notes and cycle work with plain pointers to them.
    std::vector<std::unique_ptr<ScriptedPlayer>> owned;
    std::vector<Player*> seats;
    for (const SavedPlayerStruct& seat : savedSeats) {
        owned.push_back(std::make_unique<ScriptedPlayer>(seat));
        seats.push_back(owned.back().get());
    }
    BoardModel board;
    BagModel bag;
    TurnNotes notes(seats);
    TurnCycle cycle(seats, board, bag, record, &notes);
    cycle.deal();
    TurnCycle::Next next = cycle.nextPlayersTurn();
    while (record.restoring && next != TurnCycle::Next::GameOver) {
        cycle.playCurrentPlayersTurn();
        // Asked again after the last logged turn too, so `next` can report the end of the game
        // even when restoring stops with that same turn.
        next = cycle.nextPlayersTurn();
    }
    PlayedGame game = std::move(notes.game);
    game.lexicon = lexicon;
    game.layout = layout;
    game.seats = savedSeats;
    game.over = next == TurnCycle::Next::GameOver;
    if (game.over) {
        // The adjustments are the history entries past the turns, losses first.
        std::vector<size_t> turnsOf(seats.size(), 0);
        // recordTurn adds one history entry a turn, so this count is also the index of the first
        // entry past the turns: after 6 turns, history[6] is the adjustment.
        for (const PlayedTurn& turn : game.turns)
            ++turnsOf[turn.seat];
        std::string othersTiles;
        int finisher = -1;
        for (size_t i = 0; i < seats.size(); ++i) {
            const Player& seat = *seats[i];
            if (seat.history.size() <= turnsOf[i]) continue;
            // An empty rack marks the seat that went out. Its entry waits until the loop has
            // gathered the tiles of the other seats.
            if (seat.letters.empty()) {
                finisher = static_cast<int>(i);
                continue;
            }
            othersTiles += seat.letters;
            game.ends.push_back(
                {static_cast<int>(i), seat.letters, seat.history[turnsOf[i]], seat.cumulHistory[turnsOf[i]]});
        }
        if (finisher >= 0) {
            const Player& seat = *seats[finisher];
            game.ends.push_back({finisher, othersTiles, seat.history.back(), seat.cumulHistory.back()});
        }
    }
    return game;
}
