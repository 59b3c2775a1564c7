// One tile as the logo draws it (ivory, rounded, its letter and points printed),
// shared by the logo frame and the program's icon.
#pragma once

#include "Painter.h"

#include <string>

// A tile of side t centred on (cx, cy), turned by `angle` radians.
void logoTile(cairo_t* cr, const Fonts& fonts, double cx, double cy, double t, double angle,
              const std::string& letter, const std::string& points);
