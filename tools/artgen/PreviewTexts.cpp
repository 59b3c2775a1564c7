// Reading the mock-ups' texts and points; see PreviewTexts.h.
#include "PreviewTexts.h"

#include <pugixml.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Compared whole with the codes in the table, so a regional code such as "fr-CA" would not match.
const char* kLanguage = "fr";

// The next element after `node`, skipping text and comments.
pugi::xml_node nextElement(pugi::xml_node node) {
    pugi::xml_node next = node.next_sibling();
    while (next && next.type() != pugi::node_element)
        next = next.next_sibling();
    // A null node at the end of the list; its name is empty, so the callers' name tests fail
    // without a separate check.
    return next;
}

} // namespace

bool PreviewTexts::load(const std::string& stringsPath, const std::string& bagPath) {
    bool ok = true;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(stringsPath.c_str());
    if (!parsed) {
        std::fprintf(stderr, "artgen: cannot read the string table %s: %s\n", stringsPath.c_str(),
                     parsed.description());
        // No return here: the tile points do not depend on the texts and are still read, while the
        // result stays false.
        ok = false;
    }
    // A dictionary of key -> dictionary of language code -> string.
    for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key;
         key = key.next_sibling("key")) {
        // A plist dictionary pairs each key with the element that follows it, so the value is a
        // sibling, not a child.
        const pugi::xml_node languages = nextElement(key);
        if (std::string(languages.name()) != "dict") continue;
        for (pugi::xml_node code = languages.child("key"); code; code = code.next_sibling("key")) {
            const pugi::xml_node value = nextElement(code);
            // A key without a French string gets no entry, which is what makes text() fall back to
            // the key.
            if (std::string(code.text().get()) == kLanguage && std::string(value.name()) == "string")
                texts_[key.text().get()] = value.text().get();
        }
    }

    // Tile set: '#' comments, the rack size on the first line, then "tile count points".
    std::ifstream bag(bagPath);
    if (!bag) {
        std::fprintf(stderr, "artgen: cannot read the tile set %s\n", bagPath.c_str());
        return false;
    }
    bool rackSizeSeen = false;
    for (std::string line; std::getline(bag, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        // The first line left after comments and blanks is dropped unparsed; without a rack size
        // there, the first tile would be lost.
        if (!rackSizeSeen) {
            rackSizeSeen = true;
            continue;
        }
        std::string tile;
        int count = 0, value = 0;
        // "E 15 1" stores 1 under 'E'; the count is read only to reach the points. Size is in
        // bytes, so a multi-byte UTF-8 letter is skipped, as is a short row.
        if (fields >> tile >> count >> value && tile.size() == 1) points_[tile[0]] = value;
    }
    if (points_.empty()) {
        std::fprintf(stderr, "artgen: no tiles in %s\n", bagPath.c_str());
        return false;
    }
    return ok;
}

std::string PreviewTexts::text(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? key : it->second;
}

// Case matters: 'e' does not find the entry for 'E'.
int PreviewTexts::points(char letter) const {
    auto it = points_.find(letter);
    return it == points_.end() ? 0 : it->second;
}
