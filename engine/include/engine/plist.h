// SPDX-License-Identifier: MIT
#pragma once
// Reads XML property lists into a small value tree.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/types.h"

namespace engine {

class PlistValue {
  public:
    enum class Type { Null, String, Integer, Real, Bool, Array, Dict };
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(long long v);
    static PlistValue makeReal(double v);
    static PlistValue makeBool(bool v);
    static PlistValue makeArray(Array a);
    static PlistValue makeDict(Dict d);

    Type type() const { return mType; }
    bool isNull() const { return mType == Type::Null; }
    bool isDict() const { return mType == Type::Dict; }
    bool isArray() const { return mType == Type::Array; }
    // Conversions are lenient: numbers, bools and numeric strings convert into each other.
    double asDouble(double def = 0) const;
    long long asInt(long long def = 0) const;
    bool asBool(bool def = false) const;
    std::string asString() const;  // "" for containers
    const Array& asArray() const;  // empty when not an array
    const Dict& asDict() const;    // empty when not a dict
    // Dictionary lookup; a Null value when absent or not a dict.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

  private:
    Type mType = Type::Null;
    std::string mString;
    double mReal = 0;
    long long mInt = 0;
    bool mBool = false;
    std::shared_ptr<Array> mArray;
    std::shared_ptr<Dict> mDict;
};

// Parses XML text; nullopt with `error` set ("line N: cause") when malformed.
std::optional<PlistValue> parsePlist(const std::string& xml, std::string* error = nullptr);
// Reads a file through FileUtils; nullopt + one log line naming the file when missing or malformed.
std::optional<PlistValue> loadPlistFile(const std::string& name);

// "{x,y}" ; "{w,h}" ; "{{x,y},{w,h}}" — nullopt when malformed.
std::optional<Vec2> parsePointText(const std::string& s);
std::optional<Size> parseSizeText(const std::string& s);
std::optional<Rect> parseRectText(const std::string& s);

}  // namespace engine
