/*
 * Runs a game turn by turn over seats, board, bag and record that it only refers to. After deal, a
 * caller alternates nextPlayersTurn, which closes the last turn and picks the next seat, with
 * playCurrentPlayersTurn, or lets playOn do so until a person must act or the game ends. Saved
 * moves are replayed through the same playMove as live ones; record.restoring tells them apart,
 * and lastTurnLive keeps replayed turns out of the statistics.
 */
#include "TurnCycle.h"

#include "BagModel.h"
#include "BoardModel.h"
#include "GameRecord.h"
#include "Player.h"
#include "Rules.h"
#include "StatisticsManager.h"
#include "engine/Assert.h"

#include <cctype>

TurnCycle::TurnCycle(std::vector<Player*> players, BoardModel& board, BagModel& bag, GameRecord& record,
                     TurnListener* listener, bool keepStatistics)
    : seats(std::move(players)), board(board), bag(bag), record(record),
      listener(listener ? listener : &silent), keepStatistics(keepStatistics) {
    LEXORA_ASSERT(!seats.empty());
    // Starting on the last seat makes the first nextPlayersTurn wrap round to seat 0.
    current = seats.size() - 1;
    for (Player* seat : seats)
        if (seat->isPerson() && !seat->isMainPerson()) mainHumanOnly = false;
}

void TurnCycle::deal() {
    // The seats and the bag write their draws to the live record.
    LEXORA_ASSERT(GameRecord::getInstance() == &record);
    // The loop leaves current on the last seat, as the constructor does, so seat 0 still opens the
    // game.
    for (size_t i = 0; i < seats.size(); ++i) {
        current = i;
        seats[i]->completePlayerTiles(&bag);
        listener->rackChanged(*seats[i]);
    }
}

TurnCycle::Turn TurnCycle::playCurrentPlayersTurn() {
    if (record.restoring) {
        LEXORA_ASSERT(!record.replayMoves.empty());
        Move saved = record.replayMoves.front();
        // Taken off the replay list before it is played, since playMove appends it to record.moves
        // again.
        record.replayMoves.erase(record.replayMoves.begin());
        return playMove(saved);
    }
    Player& seat = currentPlayer();
    Move move = seat.getMove();
    // A person's empty move is a placement getMove refused (it has told them why).
    if (move.empty() && seat.isPerson()) return Turn::Refused;
    // A computer's empty move does go on to playMove, unlike a person's.
    return playMove(move);
}

TurnCycle::Turn TurnCycle::playMove(const Move& move) {
    LEXORA_ASSERT(!finished);
    LEXORA_ASSERT(GameRecord::getInstance() == &record);
    if (isPass(move)) {
        passPlayerTurn();
        return Turn::Passed;
    }
    if (isExchange(move)) return exchangePlayerTurn(move) ? Turn::Exchanged : Turn::Refused;

    Player& seat = currentPlayer();
    // Kept in a member because nextPlayersTurn may end the replay before finish asks whether the
    // last turn was live.
    lastTurnLive = !record.restoring;
    passes = 0;
    record.moves.push_back(move);
    board.apply(move, true, lastTurnLive && seat.isComputer());
    for (Player* each : seats)
        each->apply(move);
    // The score comes before the statistics and turnPlayed, which both read this turn's entry from
    // history.back().
    seat.updateScore();
    // The tiles played leave the rack before the refill, which makes room for the new ones.
    for (const Put& put : move)
        seat.loseTile(put.tile(), put.joker);
    seat.completePlayerTiles(&bag);
    if (lastTurnLive) recordMainPersonMove(seat, move);
    listener->rackChanged(seat);
    listener->turnPlayed(seat, move, seat.history.back());
    return Turn::Placed;
}

void TurnCycle::passPlayerTurn() {
    LEXORA_ASSERT(!finished);
    lastTurnLive = !record.restoring;
    recordPassOrExchange({});
}

bool TurnCycle::exchangePlayerTurn(const std::vector<Put>& tiles) {
    LEXORA_ASSERT(!finished);
    Player& seat = currentPlayer();
    const int count = static_cast<int>(tiles.size());
    if (count == 0 || count > Rules::maxRackTiles()) return false;
    // The exchange is offered only while the bag can give a whole rack back; a saved one was.
    if (!record.restoring && bag.nbTilesLeft() < Rules::maxRackTiles()) return false;
    // Tiles are struck off a copy of the rack, so a refusal leaves seat, bag and record untouched.
    // Striking them off also catches duplicates: with one E in the rack, a second E in the
    // exchange is not found.
    std::string rack = seat.letters;
    Move recorded;
    for (const Put& put : tiles) {
        const char tile = static_cast<char>(std::toupper(put.tile()));
        const std::string::size_type p = rack.find(tile);
        // The saved-game check refuses a save whose exchange names a tile its rack lacks.
        LEXORA_ASSERT(p != std::string::npos || !record.restoring);
        if (put.pos() != EXCHANGE_POS || p == std::string::npos) return false;
        rack.erase(p, 1);
        // Recorded as the rack shows a tile: a lower-case letter, or '*'.
        recorded.push_back(Put(EXCHANGE_POS, static_cast<Square>(std::tolower(tile))));
    }
    lastTurnLive = !record.restoring;
    for (const Put& put : recorded)
        seat.loseTile(put.tile(), false);
    // Refilled before the tiles go back, so nobody draws back a tile just given up.
    seat.completePlayerTiles(&bag);
    for (const Put& put : recorded)
        bag.pushBackSquare(put.tile());
    listener->rackChanged(seat);
    recordPassOrExchange(recorded);
    return true;
}

void TurnCycle::recordPassOrExchange(const Move& move) {
    Player& seat = currentPlayer();
    // Exchanges count as passes here; only a placement sets the count back to 0.
    ++passes;
    record.moves.push_back(move);
    seat.updatePassScore();
    listener->turnPlayed(seat, move, seat.history.back());
}

// A live placement of the main person counts in their lifetime statistics.
void TurnCycle::recordMainPersonMove(Player& seat, const Move& move) {
    if (!keepStatistics || !seat.isMainPerson()) return;
    const int tiles = static_cast<int>(move.size());
    if (tiles == Rules::maxRackTiles()) StatisticsManager::incrementNbFullrackDone();
    if (countBests) StatisticsManager::setBestMove(seat.history.back());
    StatisticsManager::incrementTilesPlayed(tiles);
}

TurnCycle::Next TurnCycle::nextPlayersTurn() {
    LEXORA_ASSERT(!finished);
    listener->turnEnded(currentPlayer());
    // Ended once the last saved move has been played, so the seat chosen below is treated as live.
    if (record.restoring && record.replayMoves.empty()) record.endReplay();
    // Tested before current moves on: the end rules and the final scoring need the seat that has
    // just played.
    if (isEndGame()) {
        finish();
        return Next::GameOver;
    }
    current = (current + 1) % seats.size();
    Player& seat = currentPlayer();
    listener->turnStarted(seat);
    if (record.restoring) return Next::Replay;
    if (!seat.isPerson()) return Next::Computer;
    if (mainHumanOnly) return Next::Person;
    listener->handOverNeeded(seat);
    return Next::HandOver;
}

TurnCycle::Next TurnCycle::playOn() {
    Next next = nextPlayersTurn();
    // A person's turn is never played here: Person, HandOver and GameOver all return to the
    // caller.
    while (next == Next::Computer || next == Next::Replay) {
        playCurrentPlayersTurn();
        next = nextPlayersTurn();
    }
    return next;
}

bool TurnCycle::isEndGame() const {
    const int players = static_cast<int>(seats.size());
    // The game ends when the seat that just played has emptied its rack with the bag empty, or
    // after a run of turns without a placement: one round when the bag holds less than a full
    // rack, three rounds otherwise. With two seats that is 2 or 6 turns.
    return (bag.empty() && currentPlayer().letters.empty()) ||
           (bag.nbTilesLeft() < Rules::maxRackTiles() && passes == players) || passes == 3 * players;
}

// Each seat loses the value of the tiles it still holds, and a finisher with an empty rack gains
// the sum: leftovers worth 5 and 3 give -5, -3 and +8. When nobody went out, the seats only lose.
// Score, history and cumulHistory change together.
void TurnCycle::updateEndGameScore() {
    int total = 0;
    for (Player* seat : seats) {
        if (seat->letters.empty()) continue;
        int sum = 0;
        for (char tile : seat->letters)
            sum += static_cast<int>(Rules::score(static_cast<Square>(tile)));
        seat->history.push_back(-sum);
        seat->score -= sum;
        seat->cumulHistory.push_back(seat->score);
        total += sum;
    }
    Player& finisher = currentPlayer();
    if (finisher.letters.empty()) {
        finisher.history.push_back(total);
        finisher.score += total;
        finisher.cumulHistory.push_back(finisher.score);
    }
}

std::vector<Player*> TurnCycle::getEndGameRank() const {
    std::vector<Player*> ranked;
    for (Player* seat : seats) {
        auto place = ranked.begin();
        // Passing equal scores keeps ties in seat order: 40, 55, 40 ranks the second seat, then
        // the first, then the third.
        while (place != ranked.end() && (*place)->getLastCumulHistory() >= seat->getLastCumulHistory())
            ++place;
        ranked.insert(place, seat);
    }
    return ranked;
}

void TurnCycle::finish() {
    // Must precede the ranking, which reads the last cumulHistory entry.
    updateEndGameScore();
    const std::vector<Player*> ranking = getEndGameRank();
    // A replayed end was counted when it was played.
    if (keepStatistics && lastTurnLive) {
        for (Player* seat : seats)
            if (seat->isMainPerson()) {
                if (countBests) StatisticsManager::setBestScore(seat->score);
                StatisticsManager::incrementTotalScore(seat->score);
                break;
            }
        if (ranking.front()->isMainPerson()) StatisticsManager::incrementNbGamesWon();
    }
    // Set before the listener is told, so the asserts already stop further turns during gameOver.
    finished = true;
    listener->gameOver(ranking);
}
