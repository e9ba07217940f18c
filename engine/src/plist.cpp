// SPDX-License-Identifier: MIT
#include "engine/plist.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

// --- values -----------------------------------------------------------------------------------------------

PlistValue PlistValue::makeString(std::string s) {
    // The factories set the type and the one member that goes with it. Accessors look at the type
    // first, so the other members are not consulted.
    PlistValue v;
    v.mType = Type::String;
    v.mString = std::move(s);
    return v;
}

PlistValue PlistValue::makeInteger(long long i) {
    PlistValue v;
    v.mType = Type::Integer;
    v.mInt = i;
    return v;
}

PlistValue PlistValue::makeReal(double d) {
    PlistValue v;
    v.mType = Type::Real;
    v.mReal = d;
    return v;
}

PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.mType = Type::Bool;
    v.mBool = b;
    return v;
}

PlistValue PlistValue::makeArray(Array a) {
    PlistValue v;
    v.mType = Type::Array;
    // The items are moved to the heap, not copied; asArray() later hands out a reference to this
    // same array.
    v.mArray = std::make_shared<Array>(std::move(a));
    return v;
}

PlistValue PlistValue::makeDict(Dict d) {
    PlistValue v;
    v.mType = Type::Dict;
    v.mDict = std::make_shared<Dict>(std::move(d));
    return v;
}

namespace {

// Cuts blanks and line ends from both sides, so "  12\n" gives "12". Text that is all blank gives
// an empty string, which the number readers below take as no number.
std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The whole text must be one finite number.
std::optional<double> numberFromText(const std::string& text) {
    std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    // The end pointer must reach the end of the text, which turns away "12px". The finite test
    // turns away "inf", "nan" and overflow such as "1e999".
    if (end != t.c_str() + t.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Gives nothing for "1.5" or "1e3", where reading stops early; callers then try numberFromText()
// on the same text.
std::optional<long long> integerFromText(const std::string& text) {
    std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long i = std::strtoll(t.c_str(), &end, 10);
    if (end != t.c_str() + t.size() || errno == ERANGE) return std::nullopt;
    return i;
}

// Converting a double outside the range of long long is undefined, so the limits are applied
// first: 1e30 becomes 9.2e18. NaN becomes 0, and fractions are cut towards zero, so -3.9 gives -3.
long long clampToInt(double d) {
    if (!(d == d)) return 0;
    if (d >= 9.2e18) return 9'200'000'000'000'000'000LL;
    if (d <= -9.2e18) return -9'200'000'000'000'000'000LL;
    return static_cast<long long>(d);
}

}  // namespace

// The default is returned for null, arrays, dictionaries and text that is not a number; a bool
// counts as 1 or 0.
double PlistValue::asDouble(double def) const {
    switch (mType) {
        case Type::Real:
            return mReal;
        case Type::Integer:
            return double(mInt);
        case Type::Bool:
            return mBool ? 1 : 0;
        case Type::String:
            return numberFromText(mString).value_or(def);
        default:
            return def;
    }
}

long long PlistValue::asInt(long long def) const {
    switch (mType) {
        case Type::Integer:
            return mInt;
        case Type::Real:
            return clampToInt(mReal);
        case Type::Bool:
            return mBool ? 1 : 0;
        case Type::String: {
            // Tried first because a double holds 53 bits: 9007199254740993 would lose its last
            // digit on that path.
            if (auto i = integerFromText(mString)) return *i;
            // Catches "1.5", which gives 1, "1e3", which gives 1000, and whole numbers too long
            // for 64 bits, which end up at the clamp.
            if (auto d = numberFromText(mString)) return clampToInt(*d);
            return def;
        }
        default:
            return def;
    }
}

bool PlistValue::asBool(bool def) const {
    switch (mType) {
        case Type::Bool:
            return mBool;
        case Type::Integer:
            return mInt != 0;
        case Type::Real:
            return mReal != 0;
        case Type::String: {
            std::string t = trimmed(mString);
            // Taken as unsigned char because tolower is undefined for negative values, which bytes
            // above 127 can be in a plain char.
            std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
            if (t == "true" || t == "yes") return true;
            if (t == "false" || t == "no") return false;
            // Other numeric text follows the rule for numbers: "0.0" is false and "2" is true.
            // Words other than the four above give the default.
            if (auto d = numberFromText(t)) return *d != 0;
            return def;
        }
        default:
            return def;
    }
}

std::string PlistValue::asString() const {
    char buf[64];
    switch (mType) {
        case Type::String:
            return mString;
        case Type::Integer:
            std::snprintf(buf, sizeof buf, "%lld", mInt);
            return buf;
        case Type::Real:
            // Seventeen significant digits are enough to read back the identical double, at the
            // price of 0.1 printing as 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", mReal);
            return buf;
        case Type::Bool:
            return mBool ? "true" : "false";
        default:
            return "";
    }
}

// A value of another type gives one shared empty array, so callers can loop over the result
// without checking the type. asDict() follows the same pattern.
const PlistValue::Array& PlistValue::asArray() const {
    static const Array kEmpty;
    return mType == Type::Array && mArray ? *mArray : kEmpty;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict kEmpty;
    return mType == Type::Dict && mDict ? *mDict : kEmpty;
}

// Does not insert a missing key, unlike a map. The null it returns answers further lookups with
// null too, so d["a"]["b"] is valid even when "a" is absent, and the typed accessors then give
// their defaults.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    static const PlistValue kNull;
    if (mType != Type::Dict || !mDict) return kNull;
    auto it = mDict->find(key);
    return it == mDict->end() ? kNull : it->second;
}

bool PlistValue::has(const std::string& key) const {
    return mType == Type::Dict && mDict && mDict->count(key) != 0;
}

// --- parsing ----------------------------------------------------------------------------------------------

namespace {

// Deep enough for any real file, shallow enough that hostile nesting cannot exhaust the stack.
constexpr int kMaxDepth = 128;

// Turns XML elements into values by recursion: value() handles one element and calls dict() for
// dictionaries, which calls value() again for each entry. It holds a reference to the text for
// counting lines, so the text must outlive it.
class Reader {
  public:
    explicit Reader(const std::string& xml) : mXml(xml) {}

    int lineOf(ptrdiff_t offset) const {
        if (offset < 0) return 0;
        size_t end = std::min(size_t(offset), mXml.size());
        return 1 + int(std::count(mXml.begin(), mXml.begin() + ptrdiff_t(end), '\n'));
    }

    // Keeps the first cause, so later calls cannot replace it. The constant false lets callers
    // report and leave in one statement.
    bool fail(const pugi::xml_node& at, const std::string& cause) {
        if (mError.empty()) mError = "line " + std::to_string(lineOf(at.offset_debug())) + ": " + cause;
        return false;
    }

    // False means mError is set and out is untouched, since containers are assigned only once all
    // their children have parsed. The outermost value has depth 0.
    bool value(const pugi::xml_node& n, PlistValue& out, int depth) {
        if (depth > kMaxDepth) return fail(n, "nesting too deep");
        std::string name = n.name();
        if (name == "string") {
            // Text is kept as it stands, blanks included, while the number elements below trim
            // theirs. An empty element gives an empty string.
            out = PlistValue::makeString(n.child_value());
        } else if (name == "integer") {
            // A whole number beyond 64 bits also falls through to the real branch:
            // 99999999999999999999 is kept as 1e20.
            if (auto i = integerFromText(n.child_value())) {
                out = PlistValue::makeInteger(*i);
            } else if (auto d = numberFromText(n.child_value())) {
                out = PlistValue::makeReal(*d);  // "1.5" in an integer: keep the number rather than fail
            } else {
                return fail(n, "bad integer '" + trimmed(n.child_value()) + "'");
            }
        } else if (name == "real") {
            auto d = numberFromText(n.child_value());
            if (!d) return fail(n, "bad real '" + trimmed(n.child_value()) + "'");
            out = PlistValue::makeReal(*d);
        } else if (name == "true" || name == "false") {
            out = PlistValue::makeBool(name == "true");
        } else if (name == "array") {
            PlistValue::Array items;
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
                // Stray text between the elements is skipped rather than treated as an error.
                if (c.type() != pugi::node_element) continue;
                PlistValue v;
                if (!value(c, v, depth + 1)) return false;
                items.push_back(std::move(v));
            }
            out = PlistValue::makeArray(std::move(items));
        } else if (name == "dict") {
            // The depth is passed on unchanged because dict() adds one for its entries; adding it
            // here as well would count each dictionary twice.
            return dict(n, out, depth);
        } else {
            return fail(n, "unknown element <" + name + ">");
        }
        return true;
    }

    // Reads strict pairs of <key> and value among the child elements, and stops at the first that
    // breaks the pattern.
    bool dict(const pugi::xml_node& n, PlistValue& out, int depth) {
        PlistValue::Dict entries;
        pugi::xml_node c = n.first_child();
        auto nextElement = [](pugi::xml_node x) {
            while (x && x.type() != pugi::node_element) x = x.next_sibling();
            return x;
        };
        for (c = nextElement(c); c; c = nextElement(c.next_sibling())) {
            if (std::strcmp(c.name(), "key") != 0)
                return fail(c, "expected <key> in <dict>, got <" + std::string(c.name()) + ">");
            std::string key = c.child_value();
            pugi::xml_node v = nextElement(c.next_sibling());
            if (!v) return fail(c, "key '" + key + "' has no value");
            // Two keys in a row mean that the first lacks its value. Without this test the second
            // would be reported as an unknown element, which hides the cause.
            if (std::strcmp(v.name(), "key") == 0) return fail(v, "key '" + key + "' has no value");
            PlistValue parsed;
            if (!value(v, parsed, depth + 1)) return false;
            entries[key] = std::move(parsed);  // a repeated key: the last one wins
            // Moves onto the value just read, so the loop's own step lands on the next key.
            c = v;
        }
        out = PlistValue::makeDict(std::move(entries));
        return true;
    }

    std::string mError;

  private:
    const std::string& mXml;
};

}  // namespace

// The caller may pass null for error; otherwise it is written on failure and left alone on
// success.
std::optional<PlistValue> parsePlist(const std::string& xml, std::string* error) {
    auto setError = [error](const std::string& e) {
        if (error) *error = e;
    };
    Reader reader(xml);
    pugi::xml_document doc;
    // This call parses a private copy, so the text stays intact for the line counting that error
    // messages rely on.
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!res) {
        setError("line " + std::to_string(reader.lineOf(res.offset)) + ": " + res.description());
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        setError("line 1: no root element");
        return std::nullopt;
    }
    // A document whose root is itself a value, such as a bare <dict>, is accepted without the
    // <plist> wrapper.
    pugi::xml_node valueNode = root;
    if (std::strcmp(root.name(), "plist") == 0) {
        // Cleared so that the loop can tell the first value from a second one, and an empty
        // wrapper from a filled one.
        valueNode = pugi::xml_node();
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            if (valueNode) {
                reader.fail(c, "more than one value in <plist>");
                setError(reader.mError);
                return std::nullopt;
            }
            valueNode = c;
        }
        if (!valueNode) {
            setError("line " + std::to_string(reader.lineOf(root.offset_debug())) + ": empty <plist>");
            return std::nullopt;
        }
    }
    PlistValue out;
    if (!reader.value(valueNode, out, 0)) {
        setError(reader.mError);
        return std::nullopt;
    }
    return out;
}

std::optional<PlistValue> loadPlistFile(const std::string& name) {
    auto data = FileUtils::getInstance().getFileData(name);  // logs its own line when missing
    if (!data) return std::nullopt;
    std::string error;
    auto v = parsePlist(*data, &error);
    if (!v) logError(name + ": " + error);
    return v;
}

// --- point, size and rect texts ---------------------------------------------------------------------------

namespace {

// A brace group of numbers or nested groups: "{1,2}" or "{{1,2},{3,4}}".
struct Group {
    // Numbers and groups are kept apart, so their order relative to each other is lost. Callers
    // reject mixtures such as "{1,{2,3}}" by requiring one of the two lists to be empty.
    std::vector<double> numbers;
    std::vector<Group> groups;
};

// Reads a text from left to right, with mPos as the next unread character. It keeps a reference,
// so the string must outlive it.
class TextParser {
  public:
    explicit TextParser(const std::string& s) : mS(s) {}

    void skipSpace() {
        while (mPos < mS.size() && std::isspace(static_cast<unsigned char>(mS[mPos]))) ++mPos;
    }

    // Reads one group including its closing brace. On failure g may be partly filled, so callers
    // must drop it. The depth limit allows three levels and bounds the recursion.
    bool group(Group& g, int depth) {
        skipSpace();
        if (depth > 2 || mPos >= mS.size() || mS[mPos] != '{') return false;
        ++mPos;
        // Each pass takes one item and then a comma or the closing brace. An item is required
        // every time, so "{}" and "{1,}" are refused.
        for (;;) {
            skipSpace();
            if (mPos >= mS.size()) return false;
            if (mS[mPos] == '{') {
                Group inner;
                if (!group(inner, depth + 1)) return false;
                g.groups.push_back(std::move(inner));
            } else {
                // strtod needs terminated text, which c_str() provides, and it stops by itself at
                // the comma or brace. No movement means that there was no number.
                const char* start = mS.c_str() + mPos;
                char* end = nullptr;
                double d = std::strtod(start, &end);
                if (end == start || !std::isfinite(d)) return false;
                mPos += size_t(end - start);
                g.numbers.push_back(d);
            }
            skipSpace();
            if (mPos >= mS.size()) return false;
            if (mS[mPos] == ',') {
                ++mPos;
                continue;
            }
            if (mS[mPos] == '}') {
                ++mPos;
                return true;
            }
            return false;
        }
    }

    // Refuses leftovers after the group, so "{1,2}x" does not pass as a pair, while trailing
    // blanks do.
    bool done() {
        skipSpace();
        return mPos == mS.size();
    }

  private:
    const std::string& mS;
    size_t mPos = 0;
};

// Wants exactly two plain numbers: " { 1 , 2 } " passes, while "{1}", "{1,2,3}" and "{{1,2}}" give
// nothing. Points and sizes share it because their text looks the same.
std::optional<std::pair<float, float>> pairText(const std::string& s) {
    TextParser p(s);
    Group g;
    if (!p.group(g, 0) || !p.done() || !g.groups.empty() || g.numbers.size() != 2) return std::nullopt;
    return std::make_pair(float(g.numbers[0]), float(g.numbers[1]));
}

}  // namespace

std::optional<Vec2> parsePointText(const std::string& s) {
    auto p = pairText(s);
    if (!p) return std::nullopt;
    return Vec2{p->first, p->second};
}

std::optional<Size> parseSizeText(const std::string& s) {
    auto p = pairText(s);
    if (!p) return std::nullopt;
    return Size{p->first, p->second};
}

std::optional<Rect> parseRectText(const std::string& s) {
    TextParser p(s);
    Group g;
    // The outer braces must hold two groups and no loose numbers, so a flat "{1,2,3,4}" is not
    // taken as a rectangle.
    if (!p.group(g, 0) || !p.done() || !g.numbers.empty() || g.groups.size() != 2) return std::nullopt;
    const Group& o = g.groups[0];
    const Group& z = g.groups[1];
    // Both inner groups must be plain pairs, which is checked before the indexing below relies on
    // it.
    if (o.numbers.size() != 2 || z.numbers.size() != 2 || !o.groups.empty() || !z.groups.empty())
        return std::nullopt;
    // The first pair is the origin and the second the size, not the far corner: "{{1,2},{3,4}}" is
    // 3 wide and 4 high at (1, 2).
    return Rect{float(o.numbers[0]), float(o.numbers[1]), float(z.numbers[0]), float(z.numbers[1])};
}

}  // namespace engine
