// Review mock-ups of one resource set at its nominal window size: the game screen
// in play and the main menu, each put together from the frames with the placement
// rules the screens use, with sample texts in the game's fonts. They let a reviewer
// judge the art as a player sees it; the game never reads them.
#pragma once

#include "ArtSet.h"

#include <string>

// Writes <dir>/preview-game-<set>.png and <dir>/preview-menu-<set>.png (not for
// "iPadHD", which is "iPad" doubled).
bool writePreviews(const ArtSet& art, const std::string& dir);
