// The one place a person's seat is made, so that the set-up, the terminal tool
// and the tests agree on what a person seat can be.
#include "GameScene.h"

#include "Player.h"

std::unique_ptr<Player> createPersonSeat(const SavedPlayerStruct&, Board*, const std::string&) {
    // People cannot play yet: no seat, and the game is refused.
    return nullptr;
}
