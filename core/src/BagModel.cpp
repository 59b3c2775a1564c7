#include "BagModel.h"

#include "GameRecord.h"
#include "Rules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

BagModel::BagModel() {
    for (int c = 0; c < 256; ++c)
        letters.insert(letters.end(), Rules::frequency(Square(c)), Square(c));
}

int BagModel::myrand(int n) {
    return indexFromRandom(n, lrand48());
}

int BagModel::indexFromRandom(int n, long r) {
    int i = static_cast<int>(static_cast<double>(n) * static_cast<double>(r) / 2147483647.0);
    // The generator's largest output would give n itself; keep it inside the range.
    return (n > 0 && i >= n) ? n - 1 : i;
}

Square BagModel::draw() {
    if (letters.empty()) return 0;
    // One generator output per draw, also while replaying, so that a replayed game
    // leaves the generator where the original left it.
    int i = myrand(nbTilesLeft());
    GameRecord* game = GameRecord::getInstance();
    // A damaged save may hold fewer drawn tiles than the replay needs: draw at
    // random then, rather than read past the list.
    if (game && game->restoring && !game->replayLettersDrawed.empty()) {
        Square c = game->replayLettersDrawed.front();
        game->replayLettersDrawed.erase(game->replayLettersDrawed.begin());
        removeLetterFromBag(c);
        return c;
    }
    Square c = letters[i];
    letters.erase(letters.begin() + i);
    return c;
}

void BagModel::removeLetterFromBag(Square c) {
    auto it = std::find(letters.begin(), letters.end(), c);
    if (it != letters.end()) letters.erase(it);
}

void BagModel::pushBackSquare(Square c) {
    letters.push_back(static_cast<Square>(std::toupper(c)));
}
