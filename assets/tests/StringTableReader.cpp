/*
 * Parses the file with pugixml and walks sibling elements in pairs, a key and then its value, at
 * two levels: names in the root dictionary, language codes within each. Departures from that shape
 * are noted as problems and the walk goes on, so one run can report several. A file that does not
 * parse or has no root dictionary returns with no entries.
 */
#include "StringTableReader.h"

#include <pugixml.hpp>

namespace {

// The next element after `node`, skipping text and comments.
pugi::xml_node nextElement(pugi::xml_node node) {
    pugi::xml_node next = node.next_sibling();
    while (next && next.type() != pugi::node_element)
        next = next.next_sibling();
    return next;
}

bool named(pugi::xml_node node, const char* name) {
    return node && std::string(node.name()) == name;
}

} // namespace

StringTable readStringTable(const std::string& path) {
    StringTable table;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        table.problems.push_back(path + ": not XML: " + parsed.description() + " at byte " +
                                 std::to_string(parsed.offset));
        return table;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        table.problems.push_back("no <plist><dict> root");
        return table;
    }
    for (pugi::xml_node key = root.first_child(); key; key = key.next_sibling()) {
        if (key.type() != pugi::node_element) continue;
        pugi::xml_node value = nextElement(key);
        std::string name = key.text().get();
        if (!named(key, "key") || !named(value, "dict")) {
            table.problems.push_back("<" + std::string(key.name()) + "> \"" + name +
                                     "\" is not a key followed by a <dict>");
            // Without a partner there is nothing left to read. Otherwise the whole pair is
            // skipped, so a key followed by a <string> does not upset the pairs after it.
            if (!value) break;
            key = value;
            continue;
        }
        if (table.entries.count(name)) table.problems.push_back("key \"" + name + "\" appears twice");
        // Creates the entry even when its dictionary is empty. For a repeated key it is the same
        // map again, so later texts replace earlier ones code by code.
        auto& texts = table.entries[name];
        for (pugi::xml_node lang = value.first_child(); lang; lang = lang.next_sibling()) {
            if (lang.type() != pugi::node_element) continue;
            pugi::xml_node text = nextElement(lang);
            std::string code = lang.text().get();
            if (!named(lang, "key") || !named(text, "string")) {
                table.problems.push_back("\"" + name + "\": \"" + code +
                                         "\" is not a key followed by a <string>");
                if (!text) break;
                lang = text;
                continue;
            }
            if (texts.count(code)) table.problems.push_back("\"" + name + "\" has \"" + code + "\" twice");
            texts[code] = text.text().get();
            // Moves onto the value just read, so that the loop's own step lands on the next key.
            lang = text;
        }
        key = value;
    }
    return table;
}
