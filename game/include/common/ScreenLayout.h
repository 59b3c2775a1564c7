// The look of every screen in one place: the fonts, the colours of the texts and
// the proportions of every panel and popup, for the screens and for the art
// generator's review mock-ups of the main menu, the set-up screen and the game
// screen (which draw the art with these rules, so a reviewer sees what a player
// will see). A change of look is made here, not in a screen.
// Plain numbers only: window points, y growing upwards, sizes read from the art.
//
//   LayoutBasics.h  fonts, colours, Share (the unit of every proportion)
//   MenuLayout.h    main menu, set-up column, help, statistics
//   GameLayout.h    the game screen's bands, board, table, views and notices
//   PopupLayout.h   dimming, the message popup's looks, end and menu popups,
//                   joker's letter, name entry
#pragma once

#include "common/GameLayout.h"
#include "common/LayoutBasics.h"
#include "common/MenuLayout.h"
#include "common/PopupLayout.h"
