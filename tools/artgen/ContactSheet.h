// A review picture of one resource set: every frame (and "blank.png") on one PNG,
// each shrunk to fit its cell when large, over a checkerboard, with its name and
// pixel size underneath.
#pragma once

#include "ArtSet.h"

#include <string>

bool writeContactSheet(const ArtSet& art, const std::string& path);
