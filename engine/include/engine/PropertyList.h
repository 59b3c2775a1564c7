// XML property lists (the string table, the atlas frame lists): dictionaries,
// arrays, strings, integers, reals and booleans.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PropertyList {
  public:
    enum class Type { String, Integer, Real, Boolean, Dictionary, Array };

    Type type() const { return type_; }
    bool isDictionary() const { return type_ == Type::Dictionary; }

    // Values; the wrong type gives the empty value.
    const std::string& string() const;
    long long integer() const;
    double real() const;
    bool boolean() const;
    const std::vector<PropertyList>& array() const { return array_; }
    const std::vector<std::pair<std::string, PropertyList>>& entries() const { return dict_; }
    // The dictionary entry for key, or nullptr (also when this is no dictionary).
    const PropertyList* find(const std::string& key) const;

    // Parses a document; nothing (with the reason in `error`) when it is not a
    // property list.
    static std::optional<PropertyList> parse(const std::string& xml, std::string* error = nullptr);
    // Reads an asset through the resource directory.
    static std::optional<PropertyList> readAsset(const std::string& name, std::string* error = nullptr);

    static PropertyList makeString(std::string s);
    static PropertyList makeInteger(long long v);
    static PropertyList makeReal(double v);
    static PropertyList makeBoolean(bool v);
    static PropertyList makeDictionary(std::vector<std::pair<std::string, PropertyList>> entries);
    static PropertyList makeArray(std::vector<PropertyList> items);

  private:
    Type type_ = Type::String;
    std::string text_;
    long long integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;
    std::vector<PropertyList> array_;
    std::vector<std::pair<std::string, PropertyList>> dict_;
};

} // namespace engine
