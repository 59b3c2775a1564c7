// The four screen-size resource sets and the choice among them by the width of
// the drawing surface. Board and rack views read the set they need each time.
#pragma once

#include "engine/Geometry.h"

struct tagResource {
    engine::Size size;    // the portrait screen the art of this set was drawn for
    char directory[12];   // the asset directory of the set
    float squareSize;     // side of a board square, in pixels of this set
    float boardMargin;    // board background corner to first square corner, pixels
    float rackTileMargin; // height of the rack tiles' bottom edge above the rack bar
};

// The set for the current surface width (the shared view's frame width): up to
// 320 "iPhone", up to 640 "iPhoneHD", below 1536 "iPad", else "iPadHD". Not cached.
tagResource chooseResource();

// The set for a given width, for callers that know it.
tagResource chooseResourceForWidth(float width);
