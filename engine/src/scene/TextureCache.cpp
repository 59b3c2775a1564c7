#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache* cache = new TextureCache;
    return *cache;
}

Texture* TextureCache::addImage(const std::string& name) {
    // Keyed by full path: the same name in another resource directory is
    // another picture.
    std::string path = fullPathForAsset(name);
    if (path.empty()) {
        log("TextureCache", "no image named %s", name.c_str());
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    RefPtr<Texture> texture = Texture::load(path);
    if (!texture) return nullptr;
    textures_[path] = texture;
    return texture.get();
}

void TextureCache::clear() {
    textures_.clear();
}

} // namespace engine
