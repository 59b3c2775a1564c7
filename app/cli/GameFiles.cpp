#include "GameFiles.h"

#include "Constants.h"
#include "Rules.h"
#include "SavingParam.h"
#include "Trie.h"
#include "engine/AppDelegate.h"
#include "engine/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

bool loadRulesFor(const std::string& lexicon, const std::string& layout) {
    std::string error;
    if (Rules::loadAssets(lexicon, layout, &error)) return true;
    bool missing = engine::fullPathForAsset(lexicon + ".bag").empty() ||
                   engine::fullPathForAsset(layout + ".layout").empty();
    std::fprintf(stderr, "lexora-cli: %s%s\n", error.c_str(),
                 missing ? "; reinstall Lexora, or set LEXORA_ASSETS to\nthe directory that holds them" : "");
    return false;
}

bool lexiconAvailable(const std::string& trieFile) {
    std::string path = engine::fullPathForAsset(trieFile);
    if (path.empty()) {
        std::fprintf(
            stderr,
            "lexora-cli: lexicon file %s not found in %s; reinstall Lexora, or set LEXORA_ASSETS to\n"
            "the directory that holds it\n",
            trieFile.c_str(), engine::assetRoot().c_str());
        return false;
    }
    errno = 0;
    std::optional<std::string> bytes = engine::readFile(path);
    if (!bytes) {
        std::fprintf(stderr, "lexora-cli: cannot read lexicon file %s: %s\n", path.c_str(),
                     errno ? std::strerror(errno) : "read error");
        return false;
    }
    std::string problem = Trie::structureProblem(*bytes);
    if (!problem.empty()) {
        std::fprintf(stderr, "lexora-cli: lexicon file %s is damaged: %s\n", path.c_str(), problem.c_str());
        return false;
    }
    return true;
}

namespace {

bool homeIsDirectoryOrNew(const char* home) {
    if (!home || !*home) return true;
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(home, ec);
    return !std::filesystem::exists(status) || std::filesystem::is_directory(status);
}

} // namespace

bool homeUsable() {
    const char* home = std::getenv("LEXORA_HOME");
    if (homeIsDirectoryOrNew(home)) return true;
    std::fprintf(stderr, "lexora-cli: not a directory: %s (LEXORA_HOME)\n", home);
    return false;
}

std::string setUpLexicon() {
    // The run stops at homeUsable before any lexicon is opened.
    if (!homeIsDirectoryOrNew(std::getenv("LEXORA_HOME"))) return DICTIONNARY_FILES[0];
    return SavingParam::setUpLexiconFile(engine::AppDelegate::deviceLanguageCode());
}
