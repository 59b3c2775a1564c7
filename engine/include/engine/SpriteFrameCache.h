// Sprite frames by name, fed by atlas frame lists. An atlas is NAME.png with
// NAME.plist, an XML property list whose dictionary "frames" maps each frame
// name to a dictionary of integers "x", "y", "w", "h" (pixels in the PNG).
#pragma once

#include "engine/SpriteFrame.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& shared();
    // Reads the frame list asset and binds its frames to `textureName` (the PNG
    // asset). Returns the number of frames added; a missing or malformed list, or
    // a frame that lies outside the image, is logged and skipped. A list already
    // read (the same file) costs only the look-up and adds nothing.
    int addFramesFromFile(const std::string& plistName, const std::string& textureName);
    std::optional<SpriteFrame> find(const std::string& frameName) const;
    void clear();

  private:
    std::map<std::string, SpriteFrame> frames_;
    std::set<std::string> loadedLists_; // full paths
};

} // namespace engine
