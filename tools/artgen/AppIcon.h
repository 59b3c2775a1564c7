// The program's icon, for the window and the desktop's icon theme: one logo tile
// on a night-blue plate, drawn at each size the theme asks for.
#pragma once

#include <string>
#include <vector>

// Writes "lexora-<size>.png" for every size (pixels) into `directory`; false with
// a message on stderr on failure.
bool writeAppIcons(const std::string& regularFont, const std::string& boldFont, const std::vector<int>& sizes,
                   const std::string& directory);
