// A played game in the GCG text format that other crossword-game programs read:
//   #character-encoding UTF-8
//   #player1 NICK NAME            one per seat in play order; seats three to five
//   #player2 NICK NAME            as #player3 .. #player5 (an extension: the format
//   #lexicon OWL2                 itself knows two players)
//   >Ann: AEQRSTU 8H QAT +24 24   a placement: the main word, tiles already on the
//                                 board as '.', blanks laid in lower case
//   >Bob: ABCDE?? -B? +0 0        an exchange of the letters given back
//   >Ann: AERSTU? - +0 24         a pass
//   >Bob: (QI) -11 272            the end: each seat left with tiles pays them,
//   >Ann: (QI) +11 301            and the seat that went out gains the sum
// Racks are upper case with '?' for a blank. NICK is the seat's name, letters only.
#pragma once

#include "PlayedGame.h"

#include <string>

// The rules and layout of the game must be loaded (the board's size names the squares).
std::string gcgText(const PlayedGame& game);

// The lexicon's name as GCG files give it: "us_owl2" -> "OWL2".
std::string gcgLexiconName(const std::string& lexicon);
