/*
 * Returns the engine's shared services to a blank state, ending the scenes before it empties the
 * caches of frames and textures they draw from.
 */
#include "EngineReset.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

void resetForTests() {
    SceneManager::shared().reset();
    SpriteFrameCache::shared().clear();
    TextureCache::shared().clear();
    setResourceDirectory("");
    setLogSink(nullptr);
    SettingsStore::resetShared();
}

} // namespace engine
