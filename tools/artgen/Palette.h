// The colours of Lexora's one look: a calm night-blue room, a warm walnut board
// with cream squares, ivory tiles, and a terracotta accent for the main actions.
#pragma once

#include "Painter.h"

namespace palette {
// Room and panels
inline const Rgba nightTop = hex(0x1d2d40);
inline const Rgba nightBottom = hex(0x0d1520);
inline const Rgba panelTop = hex(0x26384d);
inline const Rgba panelBottom = hex(0x1a2737);
inline const Rgba panelEdge = hex(0x4a6482);
inline const Rgba panelGlow = hex(0x8fb3d9);
inline const Rgba gold = hex(0xf2c75c);
inline const Rgba goldDeep = hex(0xc9962e);
inline const Rgba cream = hex(0xf3e6cc);

// Board
inline const Rgba walnutLight = hex(0x8d5b34);
inline const Rgba walnutDark = hex(0x5e3a20);
inline const Rgba groove = hex(0x3f2614);
inline const Rgba squarePlain = hex(0xe8d6b0);
inline const Rgba squareDL = hex(0x5aaedb);
inline const Rgba squareTL = hex(0x2664b0);
inline const Rgba squareDW = hex(0xe27f78);
inline const Rgba squareTW = hex(0xbf3434);
inline const Rgba tileFace = hex(0xf8efd9);
inline const Rgba tileEdge = hex(0xcfae78);

// Buttons
inline const Rgba accent = hex(0xe0763c); // terracotta: main actions
inline const Rgba accentDeep = hex(0xb4521f);
inline const Rgba blue = hex(0x3f86c8);
inline const Rgba blueDeep = hex(0x245b96);
inline const Rgba red = hex(0xd24a43);
inline const Rgba redDeep = hex(0x9e2824);
inline const Rgba green = hex(0x4caf6a);
inline const Rgba greenDeep = hex(0x2d8348);
inline const Rgba clay = hex(0x8a5a44); // muted terracotta: secondary actions
inline const Rgba clayDeep = hex(0x5c3728);
inline const Rgba sand = hex(0xf1c39a);
inline const Rgba disabled = hex(0x4b525b);
inline const Rgba disabledDeep = hex(0x383d44);
} // namespace palette
