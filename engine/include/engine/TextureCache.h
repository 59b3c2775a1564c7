// Textures by asset name, loaded once and shared by every sprite that uses them.
#pragma once

#include "engine/Texture.h"

#include <map>
#include <string>

namespace engine {

class TextureCache {
  public:
    static TextureCache& shared();
    // The texture of an asset (looked up through the resource directory);
    // nullptr with a log line when it cannot be loaded.
    Texture* addImage(const std::string& name);
    void clear();

  private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

} // namespace engine
