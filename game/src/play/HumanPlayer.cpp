// A person's move: the tiles lying on the board this turn, judged and scored by
// MoveCheck with this seat's lexicon; a refused move shows its warning popup.
// The main person's lifetime statistics are counted by the turn cycle when the
// move is played, so a move checked twice is never counted twice.
#include "play/HumanPlayer.h"

#include "common/PopupParts.h"
#include "common/Utils.h"
#include "play/Board.h"

#include "engine/Log.h"

#include <algorithm>
#include <cctype>

using engine::RefPtr;
using engine::Sprite;

HumanPlayer::HumanPlayer(const std::string& name, Board* board, const std::string& dictionaryFile,
                         bool mainHuman)
    : Player(name), mainHuman(mainHuman), board(board), lexicon(std::make_unique<Trie>(dictionaryFile)),
      dictionaryFile(dictionaryFile) {
    buildRack();
}

HumanPlayer::~HumanPlayer() {
    if (rackLayer) rackLayer->removeFromParent();
}

std::vector<RefPtr<Sprite>>& HumanPlayer::sortSquaresPlayedByPos(std::vector<RefPtr<Sprite>>& list) {
    // Stable, so tiles that somehow share a square keep the order they came in.
    std::stable_sort(list.begin(), list.end(), [this](const RefPtr<Sprite>& a, const RefPtr<Sprite>& b) {
        return board->getPosFromSquare(a) < board->getPosFromSquare(b);
    });
    return list;
}

std::vector<Put> HumanPlayer::getPlacedPuts() const {
    std::vector<Put> puts;
    for (const RefPtr<Sprite>& tile : board->getPlacedTiles()) {
        const std::string& v = tile->userData();
        bool joker = v.find('*') != std::string::npos;
        puts.push_back(
            Put(board->getPosFromSquare(tile), static_cast<Square>(v.empty() ? ' ' : v[0]), joker));
    }
    return puts;
}

MoveCheck HumanPlayer::checkOfPlacedTiles() const {
    return MoveCheck(*board, getPlacedPuts(), lexicon.get());
}

std::string HumanPlayer::getWordPlayed(const std::vector<RefPtr<Sprite>>& list) {
    std::string word;
    for (const RefPtr<Sprite>& tile : list)
        if (!tile->userData().empty()) word += tile->userData()[0];
    return word;
}

Move HumanPlayer::getMove() {
    sortSquaresPlayedByPos(board->getPlacedTiles());
    MoveCheck check = checkOfPlacedTiles();
    MoveCheck::Failure failure = check.check();
    if (failure == MoveCheck::Failure::None || failure == MoveCheck::Failure::UnknownWord) {
        engine::log("HumanPlayer", "Words to check : ");
        for (const MoveCheck::Word& word : check.words())
            engine::log("HumanPlayer", "%s", word.letters.c_str());
        moveScore = check.score();
    }
    if (check.accepted()) return check.move();

    std::string message = Utils::localizedString(check.messageKey());
    if (failure == MoveCheck::Failure::UnknownWord) message = fillFormat(message, check.missingWord());
    if (displayWarning) displayWarning(Utils::localizedString("human.player.warning.popup.title"), message);
    engine::log("HumanPlayer", "%s", check.logLine());
    return {};
}
