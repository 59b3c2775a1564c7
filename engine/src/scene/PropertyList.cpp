/*
 * Reads an XML property list into a tree of typed values. parse finds the first element inside
 * <plist>, and readValue and readDictionary call each other down the tree; the first failure stops
 * everything and its message travels back to the caller. The accessors never fail: asked for a
 * type the value does not have, they convert between numbers or return an empty, zero or false
 * value.
 */
#include "engine/PropertyList.h"

#include "engine/FileUtils.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

namespace engine {

namespace {

// string() returns a reference, so the empty result needs an object that outlives the call.
const std::string emptyText;

bool readValue(const pugi::xml_node& node, PropertyList& out, std::string& error, int depth);

// Keys and values are siblings in pairs: <key>a</key><integer>1</integer> makes the entry "a" = 1.
// A repeated key is kept twice, and find returns the first. out is written only on success.
bool readDictionary(const pugi::xml_node& node, PropertyList& out, std::string& error, int depth) {
    std::vector<std::pair<std::string, PropertyList>> entries;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") != 0) {
            error = std::string("a dictionary holds <") + child.name() + "> where a <key> belongs";
            return false;
        }
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element)
            value = value.next_sibling();
        if (!value) {
            error = std::string("the key \"") + child.text().get() + "\" has no value";
            return false;
        }
        PropertyList item;
        if (!readValue(value, item, error, depth + 1)) return false;
        entries.emplace_back(child.text().get(), std::move(item));
        // Resuming from the value makes the loop's next step land on the following key.
        child = value;
    }
    out = PropertyList::makeDictionary(std::move(entries));
    return true;
}

// Accepts the whole text or nothing: "12 " is 12, while "12x", empty text and numbers beyond long
// long fail.
bool readInteger(const char* text, long long& v) {
    // strtoll sets errno on overflow but does not clear it on success, so an old error would be
    // mistaken for one of its own.
    errno = 0;
    char* end = nullptr;
    v = std::strtoll(text, &end, 10);
    while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r'))
        ++end;
    return errno == 0 && end != text && end && *end == '\0';
}

bool readValue(const pugi::xml_node& node, PropertyList& out, std::string& error, int depth) {
    // Nesting deeper than any real list is a hostile file; stop before the stack does.
    if (depth > 64) {
        // The root has depth 0, so 65 levels are accepted.
        error = "values nested too deeply";
        return false;
    }
    const char* name = node.name();
    if (!std::strcmp(name, "dict")) return readDictionary(node, out, error, depth);
    if (!std::strcmp(name, "array")) {
        std::vector<PropertyList> items;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            PropertyList item;
            // One bad item fails the whole array, and out stays as it was.
            if (!readValue(child, item, error, depth + 1)) return false;
            items.push_back(std::move(item));
        }
        out = PropertyList::makeArray(std::move(items));
        return true;
    }
    // Dates and data are kept as their text, neither parsed nor decoded.
    if (!std::strcmp(name, "string") || !std::strcmp(name, "date") || !std::strcmp(name, "data")) {
        out = PropertyList::makeString(node.text().get());
        return true;
    }
    if (!std::strcmp(name, "integer")) {
        long long v;
        if (!readInteger(node.text().get(), v)) {
            error = std::string("\"") + node.text().get() + "\" is not an integer";
            return false;
        }
        out = PropertyList::makeInteger(v);
        return true;
    }
    if (!std::strcmp(name, "real")) {
        char* end = nullptr;
        const char* text = node.text().get();
        double v = std::strtod(text, &end);
        // strtod leaves end at the start when it finds no number, as with an empty <real>.
        if (end == text) {
            error = std::string("\"") + text + "\" is not a number";
            return false;
        }
        out = PropertyList::makeReal(v);
        return true;
    }
    if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
        // Only "true" and "false" get here, so the first letter tells them apart.
        out = PropertyList::makeBoolean(name[0] == 't');
        return true;
    }
    error = std::string("unknown value <") + name + ">";
    return false;
}

} // namespace

const std::string& PropertyList::string() const {
    return type_ == Type::String ? text_ : emptyText;
}

// Reals are cut towards zero, so -2.7 gives -2; NaN and values that are not numbers give 0.
long long PropertyList::integer() const {
    if (type_ == Type::Integer) return integer_;
    if (type_ != Type::Real || std::isnan(real_)) return 0;
    // A real beyond the integers (a damaged file's 1e300) stops at their ends;
    // converting it as it is would be undefined.
    if (real_ >= static_cast<double>(std::numeric_limits<long long>::max()))
        return std::numeric_limits<long long>::max();
    if (real_ <= static_cast<double>(std::numeric_limits<long long>::min()))
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(real_);
}

double PropertyList::real() const {
    if (type_ == Type::Real) return real_;
    // Integers beyond 2^53 may lose their last digits as a double.
    if (type_ == Type::Integer) return static_cast<double>(integer_);
    return 0;
}

// Numbers do not count as booleans: an integer 1 gives false.
bool PropertyList::boolean() const {
    return type_ == Type::Boolean && boolean_;
}

// Searches entry by entry. The pointer leads into this list and holds only while the list lives
// unchanged; values other than dictionaries have no entries and give null.
const PropertyList* PropertyList::find(const std::string& key) const {
    for (auto& [k, v] : dict_)
        if (k == key) return &v;
    return nullptr;
}

std::optional<PropertyList> PropertyList::parse(const std::string& xml, std::string* error) {
    std::string reason;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    PropertyList result;
    if (!parsed) {
        reason = std::string("not XML: ") + parsed.description();
    } else {
        pugi::xml_node root = doc.child("plist");
        // A missing <plist> and one without any element end in the same message.
        pugi::xml_node value = root ? root.first_child() : pugi::xml_node();
        while (value && value.type() != pugi::node_element)
            value = value.next_sibling();
        if (!value)
            reason = "no <plist> with a value";
        else if (readValue(value, result, reason, 0))
            return result;
    }
    // Written only on failure, and only if the caller passed a place for it.
    if (error) *error = reason;
    return std::nullopt;
}

std::optional<PropertyList> PropertyList::readAsset(const std::string& name, std::string* error) {
    // The engine:: is needed: inside the class, the plain name means this method and not the free
    // function.
    auto content = engine::readAsset(name);
    if (!content) {
        if (error) *error = "cannot read " + name;
        return std::nullopt;
    }
    return parse(*content, error);
}

// Each of these makers sets the type and the one field that belongs to it; the accessors check the
// type before they use a field.
PropertyList PropertyList::makeString(std::string s) {
    PropertyList p;
    p.type_ = Type::String;
    p.text_ = std::move(s);
    return p;
}

PropertyList PropertyList::makeInteger(long long v) {
    PropertyList p;
    p.type_ = Type::Integer;
    p.integer_ = v;
    return p;
}

PropertyList PropertyList::makeReal(double v) {
    PropertyList p;
    p.type_ = Type::Real;
    p.real_ = v;
    return p;
}

PropertyList PropertyList::makeBoolean(bool v) {
    PropertyList p;
    p.type_ = Type::Boolean;
    p.boolean_ = v;
    return p;
}

// Entries keep the order of the file.
PropertyList PropertyList::makeDictionary(std::vector<std::pair<std::string, PropertyList>> entries) {
    PropertyList p;
    p.type_ = Type::Dictionary;
    p.dict_ = std::move(entries);
    return p;
}

PropertyList PropertyList::makeArray(std::vector<PropertyList> items) {
    PropertyList p;
    p.type_ = Type::Array;
    p.array_ = std::move(items);
    return p;
}

} // namespace engine
