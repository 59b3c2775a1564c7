// The start-up services every screen calls while it builds itself: the four
// sprite sheets and the string table. The number conversions of Utils live in
// the core library.
#include "common/Utils.h"

#include "Constants.h"
#include "SavingParam.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PropertyList.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <optional>
#include <sys/stat.h>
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

// The string table as last parsed, with the identity of the file it came from:
// a screen looks dozens of texts up, and the file is parsed again only when it
// is another file or has changed since.
struct ParsedTable {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    std::optional<engine::PropertyList> table;
};

const engine::PropertyList* stringTable() {
    static ParsedTable parsed;
    std::string path = engine::fullPathForAsset("strings.plist");
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        parsed = ParsedTable{};
        return nullptr;
    }
    bool same = parsed.path == path && parsed.device == info.st_dev && parsed.inode == info.st_ino &&
                parsed.size == info.st_size && parsed.modified.tv_sec == info.st_mtim.tv_sec &&
                parsed.modified.tv_nsec == info.st_mtim.tv_nsec;
    if (!same) {
        parsed = ParsedTable{path, info.st_dev, info.st_ino, info.st_size, info.st_mtim, {}};
        parsed.table = engine::PropertyList::readAsset("strings.plist");
    }
    return parsed.table ? &*parsed.table : nullptr;
}

} // namespace

void Utils::loadSprites(engine::Node* layer) {
    long long t0 = nowMilliseconds();
    engine::log("Utils", "%i", 0);
    for (const char* sheet : textureOrder)
        engine::TextureCache::shared().addImage(std::string(sheet) + ".png");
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
    const engine::PropertyList* table = stringTable();
    if (!table) return {};
    const engine::PropertyList* entry = table->find(key);
    if (!entry || !entry->isDictionary()) return {};
    // The language is read on every call: a change shows in the next text looked
    // up. A stored code the table does not know reads as the first language, as
    // its flag does, rather than leaving every label empty.
    std::string language = SavingParam::getLanguageCode();
    if (tableIndex(LANGUAGE_CODES, language.c_str()) < 0) language = LANGUAGE_CODES[0];
    const engine::PropertyList* text = entry->find(language);
    return text ? text->string() : std::string();
}
