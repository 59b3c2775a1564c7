// The pool of undrawn tiles. Filled from the rules tables; hands tiles out at
// random, or in the saved order while a saved game is replayed. The game's Bag
// view (icon and badge) derives from it.
#pragma once

#include "GameTypes.h"

#include <vector>

class BagModel {
  public:
    // For every byte value in ascending order, Rules::frequency copies of it.
    BagModel();
    virtual ~BagModel() = default;

    // One tile out of the bag; 0 when it is empty.
    Square draw();
    // Removes the first tile equal to c, if any.
    void removeLetterFromBag(Square c);
    // Gives a tile back (folded to upper case).
    void pushBackSquare(Square c);
    bool empty() const { return letters.empty(); }
    int nbTilesLeft() const { return static_cast<int>(letters.size()); }

    // A random index in [0, n) from the process-wide lrand48 generator.
    static int myrand(int n);
    // The index myrand gives for generator output r (0 .. 2147483647).
    static int indexFromRandom(int n, long r);

  protected:
    std::vector<Square> letters;
};
