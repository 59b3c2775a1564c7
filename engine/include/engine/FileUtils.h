// Where files live: the read-only assets shipped with the program, and the
// writable directory that holds the copy of the lexicon and the settings store.
#pragma once

#include <optional>
#include <string>

namespace engine {

// The asset root: $LEXORA_ASSETS, else ../assets or ../share/lexora next to the
// running program.
std::string assetRoot();

// The resource directory chosen at start-up ("iPhone", "iPad", ...). Asset names
// are looked up there first, then in the asset root.
void setResourceDirectory(const std::string& directory);
const std::string& resourceDirectory();

// Full path of an asset: the resource directory's copy if it exists, else the
// root's; an empty text when neither exists.
std::string fullPathForAsset(const std::string& name);

// The whole content of an asset, or nothing when it cannot be read.
std::optional<std::string> readAsset(const std::string& name);
std::optional<std::string> readFile(const std::string& path);

// The writable directory, ending in '/': $LEXORA_HOME, else $XDG_DATA_HOME/lexora,
// else ~/.local/share/lexora. Created on first use.
std::string writablePath();
// The same directory, ending in '/', left as it is: for a caller that must leave
// no trace where there turns out to be nothing to read.
std::string writableDirectory();

} // namespace engine
