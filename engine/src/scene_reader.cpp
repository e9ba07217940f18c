// SPDX-License-Identifier: MIT
#include "engine/scene_reader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

// Registering a name again replaces its factory. An empty factory can be stored, but find treats
// it as absent.
void NodeLoaderLibrary::registerNodeLoader(const std::string& className, Factory factory) {
    mFactories[className] = std::move(factory);
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) {
    mFactories.erase(className);
}

// Returns a pointer into mFactories, or null for an unknown name or an empty factory. Use it
// before the library is changed, since unregistering the class leaves it dangling.
const NodeLoaderLibrary::Factory* NodeLoaderLibrary::find(const std::string& className) const {
    auto it = mFactories.find(className);
    return it == mFactories.end() || !it->second ? nullptr : &it->second;
}

// For use in a root's onAssignMember: the first slot with the name decides, and its bind result is
// passed on. An unknown name gives false, which the reader reports as a warning if the root
// returns it.
bool bindMember(const std::string& name, Node* node, std::initializer_list<MemberSlot> slots) {
    for (const MemberSlot& slot : slots)
        if (name == slot.name()) return slot.bind(node);
    return false;
}

namespace {

// Deep trees only come from broken or hostile files, and every tree walk in the engine recurses.
constexpr int kMaxDepth = 64;

// A new kind also needs a row in kinds() and a case in both kindMatches and makeNode.
enum class Kind { Node, Layer, LayerColor, Sprite, Label, Menu, MenuItemImage, MenuItemLabel };

struct KindInfo {
    const char* name;
    Kind kind;
    std::set<std::string> keys;  // beyond the keys every node takes
};

// Maps type names in the file to kinds and lists the extra keys each accepts. The selector key
// appears only on the two menu item types, and readNodeGraphFromString relies on that when it
// casts a node with a selector to MenuItem.
const std::vector<KindInfo>& kinds() {
    static const std::vector<KindInfo> table = {
        {"Node", Kind::Node, {}},
        {"Layer", Kind::Layer, {}},
        {"LayerColor", Kind::LayerColor, {}},
        {"Sprite", Kind::Sprite, {"image"}},
        {"Label", Kind::Label, {"text", "font", "fontSize", "dimensions", "hAlign", "vAlign"}},
        {"Menu", Kind::Menu, {}},
        {"MenuItemImage", Kind::MenuItemImage, {"normal", "selected", "disabled", "selector"}},
        {"MenuItemLabel", Kind::MenuItemLabel, {"text", "font", "fontSize", "selector"}},
    };
    return table;
}

// Keys accepted on every type. makeNode reads class, the binding loop in readNodeGraphFromString
// reads member, and applyCommon handles the others.
const std::set<std::string>& commonKeys() {
    static const std::set<std::string> keys = {"class",        "member", "position", "size",   "anchor",
                                               "ignoreAnchor", "scale",  "scaleX",   "scaleY", "rotation",
                                               "visible",      "z",      "tag",      "color",  "opacity"};
    return keys;
}

// One node line after the syntax pass, holding plain text only: values are still unconverted
// strings, checked later by makeNode and applyCommon.
struct ParsedNode {
    int line = 0;
    int level = 0;
    // Stays -1 only for the root. For the others it is smaller than the node's own index, because
    // a parent's line comes before its children's.
    int parent = -1;  // index into the parsed list
    Kind kind = Kind::Node;
    std::string typeName;
    std::vector<std::pair<std::string, std::string>> props;  // in file order

    // Returns null when the key is not on the line. The first match is the only one, since
    // tokenize refuses duplicates. The pointer is into props and lives as long as they do.
    const std::string* get(const std::string& key) const {
        for (auto& [k, v] : props)
            if (k == key) return &v;
        return nullptr;
    }
};

struct Failure {
    int line;
    std::string cause;
};

// Accepts a value only if the whole text is one finite number, so "1.5x", "inf" and text with a
// leading space all give nullopt.
std::optional<float> parseFloat(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // from_chars does not take a plus sign, so one is removed first to let "+1.5" through.
    if (s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Whole-text integer with both limits included: with 0 to 255, "255" passes while "256" and "12.0"
// do not. A number too large for long long sets ec and is refused as well.
std::optional<long long> parseInt(std::string_view s, long long lo, long long hi) {
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

// Keeps empty parts, so "1,,2" gives three and an empty text gives one; the number parsers then
// refuse the empty ones. The parts are views into s, which must outlive them.
std::vector<std::string_view> splitCommas(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        parts.push_back(
            s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

// Needs exactly two numbers with no blanks around the comma: "1,2" passes, "1,2,3" and "1, 2" do
// not.
std::optional<Vec2> parsePair(const std::string& s) {
    auto parts = splitCommas(s);
    if (parts.size() != 2) return std::nullopt;
    auto x = parseFloat(parts[0]), y = parseFloat(parts[1]);
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

// A returned false is still a set optional, so callers must test whether there is a value before
// they read the flag.
std::optional<bool> parseFlag(const std::string& s) {
    if (s == "0") return false;
    if (s == "1") return true;
    return std::nullopt;
}

// Splits a node line (indentation already removed) into its type and key=value pairs.
std::optional<std::string> tokenize(std::string_view text, std::string& type,
                                    std::vector<std::pair<std::string, std::string>>& props) {
    // Returns nullopt on success and the error message otherwise. The line Label text="a b" z=2
    // gives the type Label and the pairs text with a b, and z with 2.
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    size_t typeEnd = text.find_first_of(" \t");
    type = std::string(text.substr(0, typeEnd));
    i = typeEnd == std::string_view::npos ? text.size() : typeEnd;
    while (true) {
        skipSpace();
        if (i >= text.size()) break;
        size_t keyStart = i;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t' && text[i] != '"') ++i;
        // The key ends at a blank as well as at '=', so "z = 2" is refused here rather than read
        // as a pair.
        if (i >= text.size() || text[i] != '=')
            return "expected key=value, found '" + std::string(text.substr(keyStart, i - keyStart)) + "'";
        std::string key(text.substr(keyStart, i - keyStart));
        if (key.empty()) return std::string("a value without a key");
        ++i;  // '='
        std::string value;
        // Only a quoted value can hold blanks or escapes, or be empty: text="" is accepted, while
        // a bare text= fails further down.
        if (i < text.size() && text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash at the very end leaves closed false, so it is reported as an
                    // unterminated string.
                    if (i >= text.size()) break;
                    char e = text[i++];
                    if (e == '"' || e == '\\')
                        value += e;
                    else if (e == 'n')
                        value += '\n';
                    else
                        return "unknown escape '\\" + std::string(1, e) + "' in the value of " + key;
                } else {
                    value += c;
                }
            }
            if (!closed) return "unterminated string in the value of " + key;
            // Pairs must be separated by a blank; without this check, the rest of "a"b would be
            // read as the start of the next key.
            if (i < text.size() && text[i] != ' ' && text[i] != '\t')
                return "text after the closing quote of " + key;
        } else {
            size_t valueStart = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
                if (text[i] == '"') return "stray quote in the value of " + key;
                ++i;
            }
            value = std::string(text.substr(valueStart, i - valueStart));
            if (value.empty()) return "empty value for " + key;
        }
        // Refusing duplicates here is what lets ParsedNode::get stop at its first match.
        for (auto& [k, v] : props)
            if (k == key) return "duplicate key " + key;
        props.emplace_back(std::move(key), std::move(value));
    }
    return std::nullopt;
}

// Whole-file syntax pass: nothing is created until every line has been understood.
std::optional<Failure> parseText(const std::string& text, std::vector<ParsedNode>& out) {
    // Its size is the deepest level a next line may have. After nodes 0, 1, 2 and 3 at levels 0,
    // 1, 2 and 1 it holds {0, 3}, so a following line at level 2 becomes a child of node 3.
    std::vector<int> openAtLevel;  // index of the last node seen at each level
    bool haveHeader = false;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // The last line may lack a newline; it then runs to the end of the text.
        std::string_view line(text.data() + pos, (nl == std::string::npos ? text.size() : nl) - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        ++lineNo;
        // Drops the carriage return of Windows line ends, which would otherwise become part of the
        // last value.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        size_t indent = 0;
        while (indent < line.size() && line[indent] == ' ') ++indent;
        std::string_view body = line.substr(indent);
        size_t firstNonBlank = body.find_first_not_of(" \t");
        // Blank and comment lines are skipped before any other check, so they may stand before the
        // header and be indented in any way. They still count in lineNo.
        if (firstNonBlank == std::string_view::npos || body[firstNonBlank] == '#') continue;
        if (body.front() == '\t') return Failure{lineNo, "tab in indentation (use two spaces a level)"};
        if (body.find('\0') != std::string_view::npos) return Failure{lineNo, "NUL byte in the line"};

        if (!haveHeader) {
            std::string type;
            std::vector<std::pair<std::string, std::string>> unused;
            // Trailing blanks are cut so that "scene 1 " is still accepted. The version is all the
            // text after the first gap, so "scene 1 x" fails as version "1 x".
            std::string_view trimmed = body.substr(0, body.find_last_not_of(" \t") + 1);
            size_t sp = trimmed.find_first_of(" \t");
            std::string_view tag = trimmed.substr(0, sp);
            std::string_view version = sp == std::string_view::npos
                                           ? std::string_view()
                                           : trimmed.substr(trimmed.find_first_not_of(" \t", sp));
            if (indent != 0 || tag != "scene") return Failure{lineNo, "expected the header 'scene 1'"};
            if (version != "1")
                return Failure{lineNo, "unsupported scene format version '" + std::string(version) + "'"};
            haveHeader = true;
            continue;
        }

        if (indent % 2 != 0) return Failure{lineNo, "indentation is not a multiple of two spaces"};
        int level = int(indent / 2);
        // Level 0 is allowed only for the first node.
        if (level == 0 && !out.empty()) return Failure{lineNo, "a second root node (only one is allowed)"};
        // With no node read yet the list is empty, so the first node must be at level 0. This
        // check also keeps the parent lookup below within the list.
        if (level > int(openAtLevel.size()))
            return Failure{lineNo, "indented more than one level below its parent"};
        if (level >= kMaxDepth) return Failure{lineNo, "nodes nested too deeply"};

        ParsedNode node;
        node.line = lineNo;
        node.level = level;
        node.parent = level == 0 ? -1 : openAtLevel[level - 1];
        if (auto err = tokenize(body, node.typeName, node.props)) return Failure{lineNo, *err};
        const KindInfo* info = nullptr;
        for (auto& k : kinds())
            if (node.typeName == k.name) info = &k;
        if (!info) return Failure{lineNo, "unknown node type '" + node.typeName + "'"};
        node.kind = info->kind;
        // An unknown key fails the whole file, so a misspelt key is reported with its line instead
        // of being silently dropped.
        for (auto& [k, v] : node.props)
            if (!commonKeys().count(k) && !info->keys.count(k))
                return Failure{lineNo, "unknown key '" + k + "' for " + node.typeName};

        // Closes the branches at this level and below, then opens this node. It has to come before
        // the push into out, because out.size() is the index the node is about to get.
        openAtLevel.resize(level);
        openAtLevel.push_back(int(out.size()));
        out.push_back(std::move(node));
    }
    if (!haveHeader) return Failure{std::max(lineNo, 1), "expected the header 'scene 1'"};
    if (out.empty()) return Failure{lineNo, "no root node"};
    return std::nullopt;
}

// Only tells that a name is known as a sprite frame or a file. A file can still fail to load, so
// makeNode checks the created object too.
bool imageExists(const std::string& name) {
    return SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr ||
           FileUtils::getInstance().isFileExist(name);
}

// A picture by sprite frame name first, then by image file.
Ptr<Sprite> makeImage(const std::string& name) {
    if (auto* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        return Sprite::createWithSpriteFrame(frame);
    return Sprite::create(name);
}

// The has flags separate a key given in the file from a default. applyLabelProps needs this to
// leave alone what a loader has already set on its label.
struct LabelProps {
    std::string text, font;
    float fontSize = 12;
    Size dimensions;
    TextHAlignment h = TextHAlignment::Center;
    TextVAlignment v = TextVAlignment::Top;
    bool hasFont = false, hasSize = false, hasDimensions = false, hasH = false, hasV = false, hasText = false;
};

// Converts and checks the text keys that Label and MenuItemLabel share. On an error it returns the
// message with lp only partly filled, so the caller must not use it.
std::optional<std::string> readLabelProps(const ParsedNode& n, LabelProps& lp) {
    if (auto* s = n.get("text")) {
        lp.text = *s;
        lp.hasText = true;
    }
    if (auto* s = n.get("font")) {
        if (!FileUtils::getInstance().isFileExist(*s)) return "font '" + *s + "' not found";
        lp.font = *s;
        lp.hasFont = true;
    }
    if (auto* s = n.get("fontSize")) {
        auto v = parseFloat(*s);
        // The upper limit is included: 4096 passes, while 0 and negative sizes do not.
        if (!v || *v <= 0 || *v > 4096) return "bad fontSize '" + *s + "' (expected a positive number)";
        lp.fontSize = *v;
        lp.hasSize = true;
    }
    if (auto* s = n.get("dimensions")) {
        auto v = parsePair(*s);
        if (!v || v->x < 0 || v->y < 0) return "bad dimensions '" + *s + "' (expected w,h)";
        lp.dimensions = Size(v->x, v->y);
        lp.hasDimensions = true;
    }
    if (auto* s = n.get("hAlign")) {
        if (*s == "left")
            lp.h = TextHAlignment::Left;
        else if (*s == "center")
            lp.h = TextHAlignment::Center;
        else if (*s == "right")
            lp.h = TextHAlignment::Right;
        else
            return "bad hAlign '" + *s + "' (expected left, center or right)";
        lp.hasH = true;
    }
    if (auto* s = n.get("vAlign")) {
        if (*s == "top")
            lp.v = TextVAlignment::Top;
        else if (*s == "center")
            lp.v = TextVAlignment::Center;
        else if (*s == "bottom")
            lp.v = TextVAlignment::Bottom;
        else
            return "bad vAlign '" + *s + "' (expected top, center or bottom)";
        lp.hasV = true;
    }
    return std::nullopt;
}

// One layout key is enough to choose the longer create; the others then take the defaults of
// LabelProps. With only hAlign=left, the label gets default dimensions and top alignment.
Ptr<Label> makeLabel(const LabelProps& lp) {
    if (lp.hasDimensions || lp.hasH || lp.hasV)
        return Label::create(lp.text, lp.font, lp.fontSize, lp.dimensions, lp.h, lp.v);
    return Label::create(lp.text, lp.font, lp.fontSize);
}

// For labels that a loader made: only keys present on the line are written, so the loader's other
// settings remain.
void applyLabelProps(Label* label, const LabelProps& lp) {
    if (lp.hasFont) label->setFontName(lp.font);
    if (lp.hasSize) label->setFontSize(lp.fontSize);
    if (lp.hasDimensions) label->setDimensions(lp.dimensions);
    if (lp.hasH) label->setHorizontalAlignment(lp.h);
    if (lp.hasV) label->setVerticalAlignment(lp.v);
    if (lp.hasText) label->setString(lp.text);
}

// Checks that a loader's node fits the type on its line. Subclasses pass, and the static_casts in
// makeNode and in the selector step depend on this test having succeeded.
bool kindMatches(Kind kind, Node* node) {
    switch (kind) {
        case Kind::Node:
            return true;
        case Kind::Layer:
            return dynamic_cast<Layer*>(node) != nullptr;
        case Kind::LayerColor:
            return dynamic_cast<LayerColor*>(node) != nullptr;
        case Kind::Sprite:
            return dynamic_cast<Sprite*>(node) != nullptr;
        case Kind::Label:
            return dynamic_cast<Label*>(node) != nullptr;
        case Kind::Menu:
            return dynamic_cast<Menu*>(node) != nullptr;
        case Kind::MenuItemImage:
            // MenuItemSprite is enough here, because its image setters are all that makeNode uses
            // on a loader's item.
            return dynamic_cast<MenuItemSprite*>(node) != nullptr;
        case Kind::MenuItemLabel:
            return dynamic_cast<MenuItemLabel*>(node) != nullptr;
    }
    return false;
}

// Makes the node of one line (through its loader when it names a class) with its type's own keys.
std::optional<std::string> makeNode(const ParsedNode& n, const NodeLoaderLibrary& library, Ptr<Node>& out,
                                    bool& fromLoader) {
    // Reported back because only nodes made by a loader get the onNodeLoaded call at the end.
    fromLoader = false;
    if (auto* cls = n.get("class")) {
        const auto* factory = library.find(*cls);
        if (!factory) return "unknown class '" + *cls + "' (no loader registered)";
        // From here on, a set out means the node came from a loader: the cases below then apply
        // the keys to it instead of creating a node.
        out = (*factory)();
        if (!out) return "the loader of class '" + *cls + "' made no node";
        if (!kindMatches(n.kind, out.get())) return "class '" + *cls + "' does not make a " + n.typeName;
        fromLoader = true;
    }

    switch (n.kind) {
        case Kind::Node:
            if (!out) out = Node::create();
            break;
        case Kind::Layer:
            if (!out) out = Layer::create();
            break;
        case Kind::LayerColor:
            if (!out) out = LayerColor::create();
            break;
        case Kind::Menu:
            if (!out) out = Menu::create();
            break;
        case Kind::Sprite: {
            const std::string* image = n.get("image");
            // Checked before creating anything, so a missing name is reported as not found and a
            // file that exists but will not load as a load failure.
            if (image && !imageExists(*image)) return "image '" + *image + "' not found";
            if (!out) {
                out = image ? makeImage(*image) : Sprite::create();
                if (!out && image) return "cannot load image '" + *image + "'";
            } else if (image) {
                auto* sprite = static_cast<Sprite*>(out.get());
                // The same preference as in makeImage: a sprite frame name wins over a file of the
                // same name.
                if (auto* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(*image)) {
                    sprite->setDisplayFrame(frame);
                } else {
                    Texture2D* tex = TextureCache::getInstance().addImage(*image);
                    if (!tex) return "cannot load image '" + *image + "'";
                    // An image file is wrapped in a frame covering the whole texture, so both
                    // sources reach the sprite through setDisplayFrame.
                    auto whole = SpriteFrame::create(tex, Rect(Vec2(), tex->getContentSize()));
                    if (!whole) return "cannot load image '" + *image + "'";
                    sprite->setDisplayFrame(whole.get());
                }
            }
            break;
        }
        case Kind::Label: {
            LabelProps lp;
            if (auto err = readLabelProps(n, lp)) return err;
            if (!out) {
                out = makeLabel(lp);
                if (!out) return "cannot make the label (font '" + lp.font + "')";
            } else {
                applyLabelProps(static_cast<Label*>(out.get()), lp);
            }
            break;
        }
        case Kind::MenuItemImage: {
            const std::string *normal = n.get("normal"), *selected = n.get("selected"),
                              *disabled = n.get("disabled");
            for (auto* name : {normal, selected, disabled})
                if (name && !imageExists(*name)) return "image '" + *name + "' not found";
            if (!out) {
                // Only an item created here needs a normal image; one from a loader may keep its
                // own.
                if (!normal) return std::string("MenuItemImage needs a normal image");
                // Created without a callback. If the line has a selector, the binding step sets
                // one once the whole tree exists.
                out = MenuItemImage::create(*normal, selected ? *selected : std::string(),
                                            disabled ? *disabled : std::string(), nullptr);
                if (!out) return "cannot make the menu item of '" + *normal + "'";
            } else {
                auto* item = static_cast<MenuItemSprite*>(out.get());
                const std::pair<const std::string*, void (MenuItemSprite::*)(Node*)> images[] = {
                    {normal, &MenuItemSprite::setNormalImage},
                    {selected, &MenuItemSprite::setSelectedImage},
                    {disabled, &MenuItemSprite::setDisabledImage}};
                // Only the images named on the line are replaced; the loader's other images stay.
                for (auto& [name, setter] : images) {
                    if (!name) continue;
                    auto image = makeImage(*name);
                    if (!image) return "cannot load image '" + *name + "'";
                    (item->*setter)(image.get());
                }
            }
            break;
        }
        case Kind::MenuItemLabel: {
            LabelProps lp;
            // Checked even if the item comes from a loader, so a bad value fails the file in
            // either case.
            if (auto err = readLabelProps(n, lp)) return err;
            if (!out) {
                auto label = makeLabel(lp);
                if (!label) return "cannot make the label (font '" + lp.font + "')";
                out = MenuItemLabel::create(label.get(), nullptr);
                if (!out) return std::string("cannot make the label item");
            } else if (auto* label =
                           dynamic_cast<Label*>(static_cast<MenuItemLabel*>(out.get())->getLabel())) {
                applyLabelProps(label, lp);
            }
            break;
        }
    }
    return std::nullopt;
}

// The keys every node takes; z is used when the node is added to its parent.
std::optional<std::string> applyCommon(const ParsedNode& n, Node* node, int& z) {
    // Builds the message for a value that does not parse. The keys below are applied in the order
    // of this code, not of the line, and the first bad one stops the load.
    auto bad = [](const std::string& key, const std::string& value, const char* expected) {
        return "bad value '" + value + "' for " + key + " (expected " + expected + ")";
    };
    if (auto* s = n.get("size")) {
        auto v = parsePair(*s);
        if (!v || v->x < 0 || v->y < 0) return bad("size", *s, "w,h");
        node->setContentSize(Size(v->x, v->y));
    }
    if (auto* s = n.get("anchor")) {
        auto v = parsePair(*s);
        if (!v) return bad("anchor", *s, "x,y");
        node->setAnchorPoint(*v);
    }
    if (auto* s = n.get("ignoreAnchor")) {
        auto v = parseFlag(*s);
        if (!v) return bad("ignoreAnchor", *s, "0 or 1");
        node->ignoreAnchorPointForPosition(*v);
    }
    if (auto* s = n.get("position")) {
        auto v = parsePair(*s);
        if (!v) return bad("position", *s, "x,y");
        node->setPosition(*v);
    }
    // Applied before scaleX and scaleY wherever they stand on the line, so an axis key overrides
    // it: scaleX=3 scale=2 ends with 3 across and 2 up.
    if (auto* s = n.get("scale")) {
        auto v = parseFloat(*s);
        if (!v) return bad("scale", *s, "a number");
        node->setScale(*v);
    }
    if (auto* s = n.get("scaleX")) {
        auto v = parseFloat(*s);
        if (!v) return bad("scaleX", *s, "a number");
        node->setScaleX(*v);
    }
    if (auto* s = n.get("scaleY")) {
        auto v = parseFloat(*s);
        if (!v) return bad("scaleY", *s, "a number");
        node->setScaleY(*v);
    }
    if (auto* s = n.get("rotation")) {
        auto v = parseFloat(*s);
        if (!v) return bad("rotation", *s, "degrees");
        node->setRotation(*v);
    }
    if (auto* s = n.get("visible")) {
        auto v = parseFlag(*s);
        if (!v) return bad("visible", *s, "0 or 1");
        node->setVisible(*v);
    }
    if (auto* s = n.get("z")) {
        // Limiting the range to int makes the narrowing cast below lossless; a larger number is
        // reported as an error instead of wrapping.
        auto v = parseInt(*s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!v) return bad("z", *s, "an integer");
        z = int(*v);
    }
    if (auto* s = n.get("tag")) {
        auto v = parseInt(*s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!v) return bad("tag", *s, "an integer");
        node->setTag(int(*v));
    }
    if (auto* s = n.get("color")) {
        auto parts = splitCommas(*s);
        // The three stay empty when the number of parts is wrong, so the single test below catches
        // "255,128" as well as "1,2,300".
        std::optional<long long> c[3];
        if (parts.size() == 3)
            for (int i = 0; i < 3; ++i) c[i] = parseInt(parts[i], 0, 255);
        if (!c[0] || !c[1] || !c[2]) return bad("color", *s, "r,g,b from 0 to 255");
        node->setColor(Color3B(uint8_t(*c[0]), uint8_t(*c[1]), uint8_t(*c[2])));
    }
    if (auto* s = n.get("opacity")) {
        auto v = parseInt(*s, 0, 255);
        if (!v) return bad("opacity", *s, "0 to 255");
        node->setOpacity(uint8_t(*v));
    }
    return std::nullopt;
}

}  // namespace

// In quiet mode warnings are collected for the caller; otherwise they go to the log and mWarnings
// stays empty.
void SceneReader::warn(const std::string& message) {
    if (mQuiet)
        mWarnings.push_back(message);
    else
        logWarning(message);
}

Ptr<Node> SceneReader::readNodeGraphFromFile(const std::string& file) {
    auto& fu = FileUtils::getInstance();
    if (fu.fullPathForFilename(file).empty()) {
        mError = file + ":0: file not found";
        mWarnings.clear();
        if (!mQuiet) logError(mError);
        return nullptr;
    }
    auto data = fu.getFileData(file);  // logs its own line when unreadable
    if (!data) {
        mError = file + ":0: cannot read the file";
        mWarnings.clear();
        return nullptr;
    }
    return readNodeGraphFromString(*data, file);
}

// Works in four passes: parse all lines, build the tree, bind members and selectors, then notify
// loaded nodes. An error in the first two returns null with mError set; from the binding on,
// problems are only warnings.
Ptr<Node> SceneReader::readNodeGraphFromString(const std::string& text, const std::string& nameForErrors) {
    mError.clear();
    mWarnings.clear();
    auto fail = [&](int line, const std::string& cause) -> Ptr<Node> {
        mError = nameForErrors + ":" + std::to_string(line) + ": " + cause;
        if (!mQuiet) logError(mError);
        return nullptr;
    };

    std::vector<ParsedNode> parsed;
    if (auto failure = parseText(text, parsed)) return fail(failure->line, failure->cause);

    // Build the whole tree before binding anything, so that a failure leaves the root's members untouched.
    std::vector<Ptr<Node>> nodes(parsed.size());
    std::vector<bool> fromLoader(parsed.size(), false);
    for (size_t i = 0; i < parsed.size(); ++i) {
        const ParsedNode& n = parsed[i];
        bool loader = false;
        if (auto err = makeNode(n, mLibrary, nodes[i], loader)) return fail(n.line, *err);
        fromLoader[i] = loader;
        int z = 0;
        bool hasZ = n.get("z") != nullptr;
        if (auto err = applyCommon(n, nodes[i].get(), z)) return fail(n.line, *err);
        // The parent has a lower index, so it is already built. The child joins it with its own
        // keys applied, but before its own children exist.
        if (n.parent >= 0) {
            // A missing z is not treated as z=0: the call without it leaves the order to addChild.
            if (hasZ)
                nodes[n.parent]->addChild(nodes[i].get(), z);
            else
                nodes[n.parent]->addChild(nodes[i].get());
        }
    }

    Node* root = nodes[0].get();
    // Both casts may give null, since a root need not support binding. Each member or selector key
    // then produces a warning and the tree is still returned.
    auto* binder = dynamic_cast<MemberBinder*>(root);
    auto* resolver = dynamic_cast<SelectorResolver*>(root);
    // Starts at 0, so the root line itself may carry a member key.
    for (size_t i = 0; i < parsed.size(); ++i) {
        const ParsedNode& n = parsed[i];
        if (auto* member = n.get("member")) {
            if (!binder || !binder->onAssignMember(root, *member, nodes[i].get()))
                warn(nameForErrors + ":" + std::to_string(n.line) + ": member '" + *member +
                     "' is not bound by the root");
        }
        // The cast to MenuItem needs no check here: parseText accepts selector only on the menu
        // item types, and makeNode has checked the class of a loader's node.
        if (auto* selector = n.get("selector")) {
            MenuItem::Callback cb;
            if (resolver) cb = resolver->onResolveMenuSelector(root, *selector);
            if (cb)
                static_cast<MenuItem*>(nodes[i].get())->setCallback(std::move(cb));
            else
                warn(nameForErrors + ":" + std::to_string(n.line) + ": selector '" + *selector +
                     "' is not resolved by the root");
        }
    }

    // Children before their parents, siblings in file order, root last (an iterative post-order walk).
    std::vector<std::vector<int>> children(parsed.size());
    // Starts at 1 because the root's parent is -1. Adding indexes in ascending order keeps
    // siblings in file order.
    for (size_t i = 1; i < parsed.size(); ++i) children[size_t(parsed[i].parent)].push_back(int(i));
    // Each entry is a node and the position of its next child to visit. If node 0 has children 1
    // and 3, and 1 has child 2, the nodes finish in the order 2, 1, 3, 0.
    std::vector<std::pair<int, size_t>> stack{{0, 0}};
    while (!stack.empty()) {
        // These references point into the stack, so they must not be used after emplace_back or
        // pop_back. That is why next is advanced before the push and index is copied before the
        // pop.
        auto& [index, next] = stack.back();
        if (next < children[size_t(index)].size()) {
            int child = children[size_t(index)][next++];
            stack.emplace_back(child, 0);
            continue;
        }
        size_t i = size_t(index);
        stack.pop_back();
        if (!fromLoader[i]) continue;
        // Runs after all binding, so a listener finds the root's members and the menu callbacks
        // already set, and its loaded children already notified.
        if (auto* listener = dynamic_cast<NodeLoadedListener*>(nodes[i].get()))
            listener->onNodeLoaded(nodes[i].get(), this);
    }
    return nodes[0];
}

}  // namespace engine
