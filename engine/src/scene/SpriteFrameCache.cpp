/*
 * Maps frame names to rectangles of atlas textures. addFramesFromFile reads a property list, gets
 * its image from the texture cache and stores the valid frames, which find then looks up. All
 * lists share one map, so a later list replaces a frame of the same name.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache* cache = new SpriteFrameCache;
    return *cache;
}

int SpriteFrameCache::addFramesFromFile(const std::string& plistName, const std::string& textureName) {
    std::string path = fullPathForAsset(plistName);
    // The image is part of the key, so the same list can be loaded again with another image.
    std::string key = path + "|" + fullPathForAsset(textureName);
    if (!path.empty() && loadedLists_.count(key)) return 0;
    std::string error;
    auto list = PropertyList::readAsset(plistName, &error);
    if (!list) {
        log("SpriteFrameCache", "cannot read the frame list %s: %s", plistName.c_str(), error.c_str());
        return 0;
    }
    const PropertyList* frames = list->find("frames");
    if (!frames || !frames->isDictionary()) {
        log("SpriteFrameCache", "%s has no \"frames\" dictionary", plistName.c_str());
        return 0;
    }
    Texture* texture = TextureCache::shared().addImage(textureName);
    if (!texture) return 0;
    int added = 0;
    for (auto& [name, frame] : frames->entries()) {
        const PropertyList *x = frame.find("x"), *y = frame.find("y"), *w = frame.find("w"),
                           *h = frame.find("h");
        auto isInt = [](const PropertyList* v) { return v && v->type() == PropertyList::Type::Integer; };
        if (!isInt(x) || !isInt(y) || !isInt(w) || !isInt(h)) {
            log("SpriteFrameCache", "%s: frame %s lacks one of the integers x, y, w, h", plistName.c_str(),
                name.c_str());
            // A bad frame is skipped alone; the rest of the list still loads.
            continue;
        }
        // In an image 256 pixels wide, a frame at x = 200 may have w = 56 but not 57.
        long long fx = x->integer(), fy = y->integer(), fw = w->integer(), fh = h->integer();
        // A rectangle outside the image would draw garbage or read past the
        // texture; the sizes are compared with what is left of the image, as
        // x + w could overflow on a damaged list.
        if (fx < 0 || fy < 0 || fw <= 0 || fh <= 0 || fx >= texture->pixelWidth() ||
            fy >= texture->pixelHeight() || fw > texture->pixelWidth() - fx ||
            fh > texture->pixelHeight() - fy) {
            log("SpriteFrameCache", "%s: frame %s lies outside the %dx%d image", plistName.c_str(),
                name.c_str(), texture->pixelWidth(), texture->pixelHeight());
            continue;
        }
        frames_[name] =
            SpriteFrame{RefPtr<Texture>(texture), Rect(float(fx), float(fy), float(fw), float(fh))};
        ++added;
    }
    // Marked as loaded even if some frames were skipped; the early returns above leave the list
    // unmarked, so a later call tries it again.
    loadedLists_.insert(key);
    return added;
}

std::optional<SpriteFrame> SpriteFrameCache::find(const std::string& frameName) const {
    auto it = frames_.find(frameName);
    if (it == frames_.end()) return std::nullopt;
    // The copy holds its own reference to the texture, so it outlives clear().
    return it->second;
}

// Both go together: a key left behind would make the next load of its list return 0 and store
// nothing.
void SpriteFrameCache::clear() {
    frames_.clear();
    loadedLists_.clear();
}

} // namespace engine
