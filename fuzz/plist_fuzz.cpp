// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes given to the property-list reader give a value tree or one error naming the
// line, never a crash; the same bytes as point, size and rect texts give a value or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/plist.h"

namespace {

// Touches every value the way readers do, so lenient conversions run on whatever the parser produced.
void walk(const engine::PlistValue& v, int depth) {
    (void)v.asDouble(-1);
    (void)v.asInt(-1);
    (void)v.asBool(false);
    (void)v.asString();
    (void)v["frames"];
    if (depth > 200) std::abort();  // the parser must refuse nesting this deep
    for (const auto& item : v.asArray()) walk(item, depth + 1);
    for (const auto& [key, item] : v.asDict()) {
        if (!v.has(key)) std::abort();
        walk(item, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto v = engine::parsePlist(text, &error);
    if (v) {
        walk(*v, 0);
    } else if (error.rfind("line ", 0) != 0) {
        std::abort();  // a failure must say where
    }
    (void)engine::parsePointText(text);
    (void)engine::parseSizeText(text);
    (void)engine::parseRectText(text);
    return 0;
}
