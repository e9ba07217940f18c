// SPDX-License-Identifier: MIT
// Shape files are content anyone can replace: loading one, building a body from every shape in it and
// stepping a world must never crash or trip a Box2D assertion, whatever the bytes.
#include <box2d/box2d.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/shape_cache.h"

namespace {
const std::string& root() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/shape-fuzz-XXXXXX";
        const char* made = mkdtemp(tmpl);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        engine::FileUtils::getInstance().setResourceRoot(root());
        return true;
    }();
    (void)ready;
    {
        std::ofstream out(root() + "/shapes.plist", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto& cache = engine::ShapeCache::getInstance();
    cache.removeAllShapes();
    if (!cache.addShapesWithFile("shapes.plist")) return 0;

    b2World world(b2Vec2(0, -10));
    for (const char* name : {"a", "b", "ball", "shape"}) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* body = world.CreateBody(&def);
        cache.addFixturesToBody(body, name);
    }
    world.Step(1.0f / 60, 8, 8);
    return 0;
}
