// The start-up services every screen calls while it builds itself: the four
// sprite sheets and the string table. The number conversions of Utils live in
// the core library.
#include "Utils.h"

#include "SavingParam.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PropertyList.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <sys/time.h>

namespace {

// Milliseconds of the wall clock, folded so that the value fits an int: only
// differences are logged.
long long nowMilliseconds() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<long long>(tv.tv_sec % (1 << 20)) * 1000 + tv.tv_usec / 1000;
}

// The sheets are PNG atlases with their frame lists, in the resource directory.
const char* const textureOrder[] = {"lexoraBackground", "lexoraBackground2", "lexoraPopup", "lexoraSprites"};
const char* const batchOrder[] = {"lexoraBackground", "lexoraBackground2", "lexoraSprites", "lexoraPopup"};

} // namespace

void Utils::loadSprites(engine::Node* layer) {
    long long t0 = nowMilliseconds();
    engine::log("Utils", "%i", 0);
    for (const char* sheet : textureOrder) engine::TextureCache::shared().addImage(std::string(sheet) + ".png");
    engine::log("Utils", "%i", static_cast<int>(nowMilliseconds() - t0));
    for (const char* sheet : batchOrder) {
        std::string name = sheet;
        auto batch = engine::SpriteBatchNode::create(name + ".png");
        if (layer) layer->addChild(batch);
        engine::SpriteFrameCache::shared().addFramesFromFile(name + ".plist", name + ".png");
    }
    engine::log("Utils", "%i", static_cast<int>(nowMilliseconds() - t0));
}

std::string Utils::localizedString(const char* key) {
    if (!key) return {};
    // Read on every call: the language may have changed since the last look-up.
    auto table = engine::PropertyList::readAsset("strings.plist");
    if (!table) return {};
    const engine::PropertyList* entry = table->find(key);
    if (!entry || !entry->isDictionary()) return {};
    const engine::PropertyList* text = entry->find(SavingParam::getLanguageCode());
    return text ? text->string() : std::string();
}
