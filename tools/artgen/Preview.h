// Review mock-ups of one resource set at its nominal window size, each put together
// from the frames with the placement rules the screens use, with the game's French
// texts in its fonts: the game screen in play, with the end popup, with the score
// details, in the exchange view and while the hand-over button waits; the main
// menu; the set-up screen. They let a reviewer judge the art as a player sees it;
// the game never reads them.
#pragma once

#include "ArtSet.h"
#include "PreviewTexts.h"

#include <string>

// Writes <dir>/preview-{game,end,scores,exchange,turn,menu,setup}-<set>.png (not for
// "iPadHD", which is "iPad" doubled).
bool writePreviews(const ArtSet& art, const PreviewTexts& texts, const std::string& dir);
