// A computer player's working rack during a search: the tiles sorted as unsigned
// bytes (blanks first, equal letters together), one availability bit per tile,
// and the letter given to the blank laid most recently on the search path.
#pragma once

#include "GameTypes.h"

#include <string>
#include <vector>

class Rack {
  public:
    Rack() = default;

    void set(const std::string& tiles);

    // Walk the tiles still available in ascending order:
    //   for (int i = rack.begin(); i != rack.end(); i = rack.next(i)) ... rack.get(i) ...
    int begin() const { return next(-1); }
    int end() const { return -1; }
    int next(int i) const {
        for (int j = i + 1; j < size; ++j)
            if (available[j]) return j;
        return end();
    }
    Square get(int i) const { return letters[i]; }
    void draw(int i) { available[i] = false; }
    void putBack(int i) { available[i] = true; }
    Square lastBlank() const { return lastBlankLetter; }
    void setLastBlank(Square c) { lastBlankLetter = c; }

  private:
    int size = 0;
    Square lastBlankLetter = 0;
    std::vector<Square> letters;
    std::vector<bool> available;
};
