// The start-up services every screen calls while it builds itself: the sprite
// sheets and the string table. They need the engine's scene layer, so they are
// declared here with the screens; the number text half of Utils is the core
// library's (NumberText.h), included so that every Utils:: name is at hand.
#pragma once

#include "NumberText.h"

#include <string>

namespace engine {
class Node;
}

namespace Utils {

// Loads the four sprite sheets of the current resource set into the caches and
// adds their batch nodes to `layer`.
void loadSprites(engine::Node* layer);
// The text of `key` in the current language (the string table asset).
std::string localizedString(const char* key);

} // namespace Utils
