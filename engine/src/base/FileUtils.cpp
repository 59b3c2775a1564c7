/*
 * Locates assets and the directory for saved data, and reads whole files into strings. An asset
 * name is tried in the chosen resource set first and then in the asset root; an empty path means
 * it was not found. The asset root and the writable directory end in a slash, so names are
 * appended directly.
 */
#include "engine/FileUtils.h"

#include "engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string resourceDir;

fs::path programDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

} // namespace

std::string assetRoot() {
    if (const char* env = std::getenv("LEXORA_ASSETS"); env && *env) return withSlash(env);
    // The search runs once per process, whereas the environment variable above is read again on
    // each call.
    static const std::string found = [] {
        fs::path dir = programDirectory();
        for (fs::path candidate : {dir / ".." / "assets", dir / ".." / "share" / "lexora", dir / "assets"}) {
            std::error_code ec;
            if (fs::is_directory(candidate, ec)) return withSlash(fs::weakly_canonical(candidate).string());
        }
        // None of the candidates is a directory: the path is still returned, unchecked, so callers
        // get a non-empty root.
        return withSlash((dir / ".." / "assets").string());
    }();
    return found;
}

void setResourceDirectory(const std::string& directory) {
    resourceDir = directory;
}

const std::string& resourceDirectory() {
    return resourceDir;
}

std::string fullPathForAsset(const std::string& name) {
    if (name.empty()) return {};
    if (name.front() == '/') return fs::exists(name) ? name : std::string();
    std::error_code ec;
    if (!resourceDir.empty()) {
        // With root /a/ and set hd, x.png is looked for as /a/hd/x.png, then as /a/x.png.
        std::string inSet = assetRoot() + withSlash(resourceDir) + name;
        if (fs::is_regular_file(inSet, ec)) return inSet;
    }
    std::string inRoot = assetRoot() + name;
    if (fs::is_regular_file(inRoot, ec)) return inRoot;
    return {};
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail bit of the output stream only, so it yields an empty string
    // rather than nothing.
    if (in.bad()) return std::nullopt;
    return content.str();
}

std::optional<std::string> readAsset(const std::string& name) {
    std::string path = fullPathForAsset(name);
    if (path.empty()) return std::nullopt;
    return readFile(path);
}

// A variable set to an empty string counts as unset. The directory is only named here;
// writablePath() creates it.
std::string writableDirectory() {
    fs::path dir;
    if (const char* home = std::getenv("LEXORA_HOME"); home && *home) {
        dir = home;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / "lexora";
    } else if (const char* user = std::getenv("HOME"); user && *user) {
        dir = fs::path(user) / ".local" / "share" / "lexora";
    } else {
        dir = fs::temp_directory_path() / "lexora";
    }
    return withSlash(dir.string());
}

std::string writablePath() {
    const std::string dir = writableDirectory();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A failure is only logged, and the path is returned all the same.
    if (ec)
        log("FileUtils", "cannot create the writable directory %s: %s", dir.c_str(), ec.message().c_str());
    return dir;
}

} // namespace engine
