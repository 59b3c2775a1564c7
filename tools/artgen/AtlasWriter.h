// Writes one sprite sheet of a resource set: NAME.png with every frame of the sheet
// packed in, and NAME.plist, the XML property list whose "frames" dictionary maps
// each frame name to its integer "x", "y", "w", "h" in the PNG.
#pragma once

#include "ArtSet.h"

#include <string>

// Returns false with a message on stderr when a file cannot be written.
bool writeSheet(const ArtSet& art, Sheet sheet, const std::string& directory);
// Writes a surface as a PNG file.
bool writePng(cairo_surface_t* surface, const std::string& path);
