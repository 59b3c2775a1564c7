#include "FontCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <SDL_ttf.h>
#include <map>
#include <set>
#include <utility>

namespace engine {

std::string fontFileName(const std::string& name) {
    auto dot = name.rfind('.');
    auto slash = name.rfind('/');
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? name : name + ".ttf";
}

TTF_Font* openFont(const std::string& name, int pixelSize) {
    static auto* fonts = new std::map<std::pair<std::string, int>, TTF_Font*>;
    static auto* reported = new std::set<std::string>;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (reported->insert("").second) log("Label", "cannot start the font engine: %s", TTF_GetError());
        return nullptr;
    }
    // Found by the name the label gives: every label asks on each layout and
    // draw, and finding the file is a file-system look-up (slow in a browser).
    auto key = std::make_pair(name, pixelSize);
    if (auto it = fonts->find(key); it != fonts->end()) return it->second;
    std::string path = fullPathForAsset(fontFileName(name));
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && reported->insert(name).second) {
        if (path.empty())
            log("Label", "no font named %s", fontFileName(name).c_str());
        else
            log("Label", "cannot open the font %s: %s", path.c_str(), TTF_GetError());
    }
    // A missing font is remembered too, so it is looked for once.
    (*fonts)[key] = font;
    return font;
}

} // namespace engine
