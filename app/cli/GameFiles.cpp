/*
 * Checks the files and the directory a command depends on before they are used, and prints the
 * error itself, so callers only pass on a failing status. loadRulesFor() fills the Rules tables,
 * while lexiconAvailable() examines a lexicon and keeps nothing of it. homeUsable() and
 * setUpLexicon() apply the same test to LEXORA_HOME, so they agree on when it is unusable.
 */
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
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

bool loadRulesFor(const std::string& lexicon, const std::string& layout) {
    std::string error;
    if (Rules::loadAssets(lexicon, layout, &error)) return true;
    // The advice to reinstall is added only when one of the two files cannot be found; with both
    // present the failure has another cause.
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
    // Checked on a read-only mapping: a copy of the whole file in memory would
    // be the largest thing the command ever holds.
    errno = 0;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    bool readable = fd >= 0 && fstat(fd, &info) == 0;
    // fstat() succeeds on a directory or a device and leaves no error behind, so errno is set by
    // hand to give the message a reason.
    if (readable && !S_ISREG(info.st_mode)) {
        readable = false;
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    }
    // An empty file maps as nothing: structureProblem names it.
    void* map = MAP_FAILED;
    // mmap() refuses a length of 0, so an empty file skips it and still counts as readable.
    if (readable && info.st_size > 0) {
        map = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        readable = map != MAP_FAILED;
    }
    // close() may change errno, so it is saved first. The mapping itself outlives the descriptor.
    const int savedErrno = errno;
    if (fd >= 0) close(fd);
    if (!readable) {
        std::fprintf(stderr, "lexora-cli: cannot read lexicon file %s: %s\n", path.c_str(),
                     savedErrno ? std::strerror(savedErrno) : "read error");
        return false;
    }
    const std::string_view bytes =
        map == MAP_FAILED ? std::string_view()
                          : std::string_view(static_cast<const char*>(map), size_t(info.st_size));
    const std::string problem = Trie::structureProblem(bytes);
    // `bytes` points into the mapping and must not be read after this; `problem` is a string of
    // its own.
    if (map != MAP_FAILED) munmap(map, size_t(info.st_size));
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
    // A path that does not exist yet passes; an existing file that is no directory fails.
    return !std::filesystem::exists(status) || std::filesystem::is_directory(status);
}

} // namespace

bool homeUsable() {
    const char* home = std::getenv("LEXORA_HOME");
    if (homeIsDirectoryOrNew(home)) return true;
    // home cannot be null here, because an unset variable passes the test above.
    std::fprintf(stderr, "lexora-cli: not a directory: %s (LEXORA_HOME)\n", home);
    return false;
}

// Gives a name even when LEXORA_HOME is unusable, without consulting SavingParam, so it can serve
// as an option's fallback before homeUsable() reports the error.
std::string setUpLexicon() {
    // The run stops at homeUsable before any lexicon is opened.
    if (!homeIsDirectoryOrNew(std::getenv("LEXORA_HOME"))) return DICTIONNARY_FILES[0];
    return SavingParam::setUpLexiconFile(engine::AppDelegate::deviceLanguageCode());
}
