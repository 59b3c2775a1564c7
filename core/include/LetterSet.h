// A cross-check set: bit c tells whether the letter byte c may be laid on an empty
// square as far as the word across it is concerned.
#pragma once

#include <bitset>

typedef std::bitset<256> LetterSet;
