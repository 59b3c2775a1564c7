#include "PlayReport.h"

#include "MoveText.h"
#include "PersonView.h"
#include "Player.h"
#include "play/Board.h"
#include "play/GameScene.h"

#include <cctype>

void PlayReport::line(const std::string& text) {
    if (saveFailed) return;
    std::fputs(forPerson ? personLine(text).c_str() : text.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

void PlayReport::seatsLine() {
    if (seatsShown) return;
    seatsShown = true;
    std::string text = "seats";
    for (Player* p : GameScene::getInstance()->getPlayers())
        text += " " + p->name() + ":" + p->getType() + ":" + std::to_string(p->getBotLevel());
    line(text);
    const GameScene& game = *GameScene::getInstance();
    line("lexicon " + game.getDictionnaryFile() + " " + game.getLayoutStyleFile());
}

std::string PlayReport::moveText(const Move& move) const {
    // The board holds the move already, which the description reads alike.
    return ::moveText(*GameScene::getInstance()->getBoard(), move);
}

// Once per resume, as soon as the replay is over: before the first live turn, or
// before the end when the saved game held every turn (a kill between the last
// turn's save and the end of the game).
void PlayReport::resumedLine() {
    if (!resuming || resumedShown) return;
    resumedShown = true;
    line("resumed " + std::to_string(GameScene::getInstance()->moves.size()) + " turns");
}

void PlayReport::turnStarted(Player& seat) {
    GameScene& game = *GameScene::getInstance();
    seatsLine();
    if (game.restoring) return;
    resumedLine();
    rackBefore = seat.letters;
}

void PlayReport::turnPlayed(Player& seat, const Move& move, int score) {
    GameScene& game = *GameScene::getInstance();
    if (game.restoring) return;
    pending = "turn " + std::to_string(game.moves.size()) + " " + seat.name() + " " + rackBefore + " " +
              moveText(move) + " " + std::to_string(score) + " " + std::to_string(seat.score);
}

void PlayReport::turnEnded(Player&) {
    GameScene& game = *GameScene::getInstance();
    historyBeforeEnd.clear();
    for (Player* p : game.getPlayers())
        historyBeforeEnd.push_back(p->history.size());
    if (game.lastSaveFailed()) {
        saveFailed = true;
        game.holdTurns();
        return;
    }
    // Written once the turn is saved: every line printed is a turn a resume gives back.
    if (!pending.empty()) {
        line(pending);
        pending.clear();
        ++liveTurns;
    }
    if (turnLimit >= 0 && liveTurns >= turnLimit) game.holdTurns();
}

void PlayReport::gameOver(const std::vector<Player*>& ranking) {
    GameScene& game = *GameScene::getInstance();
    seatsLine();
    resumedLine();
    over = true;
    const std::vector<Player*>& seats = game.getPlayers();
    // Every seat left with tiles pays for them, in seat order; then the seat that went out gains the sum.
    Player* finisher = nullptr;
    for (size_t i = 0; i < seats.size(); ++i) {
        Player& p = *seats[i];
        if (p.history.size() <= historyBeforeEnd[i]) continue;
        if (p.letters.empty()) {
            finisher = &p;
            continue;
        }
        size_t at = historyBeforeEnd[i];
        line("end " + p.name() + " " + std::to_string(p.history[at]) + " " +
             std::to_string(p.cumulHistory[at]));
    }
    if (finisher) {
        size_t at = finisher->history.size() - 1;
        line("end " + finisher->name() + " " + std::to_string(finisher->history[at]) + " " +
             std::to_string(finisher->cumulHistory[at]));
    }
    int rank = 0;
    for (Player* p : ranking)
        line("rank " + std::to_string(++rank) + " " + p->name() + " " +
             std::to_string(p->getLastCumulHistory()));
}
