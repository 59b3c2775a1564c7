#include "GameFiles.h"

#include "Rules.h"
#include "engine/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

bool loadRulesFor(const std::string& lexicon, const std::string& layout) {
    if (Rules::loadAssets(lexicon, layout)) return true;
    std::fprintf(stderr,
                 "lexora-cli: cannot read %s.bag or %s.layout in %s; reinstall Lexora, or set LEXORA_ASSETS to\n"
                 "the directory that holds them\n",
                 lexicon.c_str(), layout.c_str(), engine::assetRoot().c_str());
    return false;
}

bool lexiconAvailable(const std::string& trieFile) {
    if (engine::fullPathForAsset(trieFile).empty()) {
        std::fprintf(stderr,
                     "lexora-cli: lexicon file %s not found in %s; reinstall Lexora, or set LEXORA_ASSETS to\n"
                     "the directory that holds it\n",
                     trieFile.c_str(), engine::assetRoot().c_str());
        return false;
    }
    std::string home = engine::writablePath();
    if (access(home.c_str(), W_OK) != 0) {
        std::fprintf(stderr,
                     "lexora-cli: the writable directory %s cannot take the lexicon's copy: %s; make it\n"
                     "writable, or set LEXORA_HOME to another directory\n",
                     home.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}
