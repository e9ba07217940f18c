// SPDX-License-Identifier: MIT
#include "engine/shape_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"

using namespace engine;

namespace {

// Three bodies share this text, and the tests depend on its exact numbers. Lengths are in points
// and get divided by ptm_ratio, so 32 becomes 32 / 128 = 0.25. "box" puts two polygons in one
// fixture entry and gives its density as a string instead of a real, "ball" is a circle without
// userdataCbValue, and "broken" mixes four unusable outlines and an unknown fixture type with one
// good triangle.
const char* kShapes = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>metadata</key>
  <dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>128</real></dict>
  <key>bodies</key>
  <dict>
    <key>box</key>
    <dict>
      <key>anchorpoint</key><string>{0.25,0.75}</string>
      <key>fixtures</key>
      <array>
        <dict>
          <key>filter_categoryBits</key><integer>2</integer>
          <key>filter_maskBits</key><integer>65535</integer>
          <key>filter_groupIndex</key><integer>-1</integer>
          <key>friction</key><real>0.5</real>
          <key>density</key><string>2</string>
          <key>restitution</key><real>0.25</real>
          <key>isSensor</key><integer>1</integer>
          <key>userdataCbValue</key><integer>42</integer>
          <key>fixture_type</key><string>POLYGON</string>
          <key>polygons</key>
          <array>
            <array><string>{-32,-32}</string><string>{32,-32}</string><string>{32,32}</string><string>{-32,32}</string></array>
            <array><string>{0,0}</string><string>{64,0}</string><string>{0,64}</string></array>
          </array>
        </dict>
      </array>
    </dict>
    <key>ball</key>
    <dict>
      <key>anchorpoint</key><string>{0.5,0.5}</string>
      <key>fixtures</key>
      <array>
        <dict>
          <key>filter_categoryBits</key><integer>1</integer>
          <key>filter_maskBits</key><integer>1</integer>
          <key>filter_groupIndex</key><integer>0</integer>
          <key>friction</key><real>0</real>
          <key>density</key><real>1</real>
          <key>restitution</key><real>0</real>
          <key>isSensor</key><integer>0</integer>
          <key>fixture_type</key><string>CIRCLE</string>
          <key>circle</key>
          <dict><key>radius</key><real>25.6</real><key>position</key><string>{12.8,-12.8}</string></dict>
        </dict>
      </array>
    </dict>
    <key>broken</key>
    <dict>
      <key>anchorpoint</key><string>{0.5,0.5}</string>
      <key>fixtures</key>
      <array>
        <dict>
          <key>fixture_type</key><string>POLYGON</string>
          <key>polygons</key>
          <array>
            <array><string>{0,0}</string><string>{10,0}</string></array>
            <array><string>{0,0}</string><string>{40,0}</string><string>{10,10}</string><string>{40,40}</string><string>{0,40}</string></array>
            <array><string>{0,0}</string><string>{10,0}</string><string>{20,5}</string><string>{30,15}</string><string>{35,30}</string><string>{30,45}</string><string>{20,55}</string><string>{10,60}</string><string>{0,60}</string></array>
            <array><string>{0,0}</string><string>{30,30}</string><string>{60,60}</string></array>
            <array><string>{0,0}</string><string>{40,0}</string><string>{40,40}</string></array>
          </array>
        </dict>
        <dict><key>fixture_type</key><string>TRIANGLE</string></dict>
      </array>
    </dict>
  </dict>
</dict>
</plist>
)";

// ShapeCache is a singleton, so shapes loaded by one test would still be there in the next. The
// fixture empties it both before and after each test and gives each test its own folder, log list
// and Box2D world.
class ShapeCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests within one run do not write over
        // each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("os_shapes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        ShapeCache::getInstance().removeAllShapes();
        // Info lines are dropped, which lets the tests count warnings and errors exactly. The sink
        // captures this fixture by pointer and must not outlive it.
        setLogSink([this](LogLevel level, const std::string& m) {
            if (level != LogLevel::Info) logs.push_back(m);
        });
    }
    void TearDown() override {
        // The sink goes first: it writes into logs, which dies with the fixture.
        setLogSink(nullptr);
        ShapeCache::getInstance().removeAllShapes();
        std::filesystem::remove_all(dir);
    }
    std::string write(const std::string& name, const std::string& text) {
        auto path = dir / name;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is returned. Writing the same name again replaces the old contents, which the
        // malformed cases rely on when they reuse bad.plist.
        std::ofstream(path) << text;
        return path.string();
    }
    std::filesystem::path dir;
    std::vector<std::string> logs;
    // The world is never stepped here; it exists to create bodies, and it frees them when the
    // fixture is destroyed.
    b2World world{b2Vec2(0, 0)};
};

// Walks Box2D's linked list to its null end, giving 0 for a body without fixtures. An entry with
// several polygons counts once per polygon, as a Box2D fixture holds one shape.
int fixtureCount(b2Body* body) {
    int n = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

TEST_F(ShapeCacheTest, ReadsEveryKeyAndDividesByThePtmRatio) {
    auto& cache = ShapeCache::getInstance();
    ASSERT_TRUE(cache.addShapesWithFile(write("shapes.plist", kShapes)));
    EXPECT_FLOAT_EQ(cache.getPtmRatio(), 128);
    // Exact comparison works because 0.25 and 0.75 have exact binary forms.
    EXPECT_EQ(cache.anchorPointForShape("box"), Vec2(0.25f, 0.75f));

    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    cache.addFixturesToBody(body, "box");
    // One fixture entry with two polygons has to become two Box2D fixtures, both carrying the
    // entry's filter, material and user data. This must be an ASSERT: with an empty list the loop
    // below would check nothing and pass.
    ASSERT_EQ(fixtureCount(body), 2);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().categoryBits, 2);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_EQ(f->GetFilterData().groupIndex, -1);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 2);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.25f);
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(f->GetUserData().pointer, 42u);
        // Stops the test on a wrong type, because the next loop casts the shape to b2PolygonShape
        // without checking.
        ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
    }
    // The square is 64 points = 0.5 m across, centred on the anchor.
    bool sawSquare = false;
    // The square is found by its vertex count, not by its place in the list, since Box2D puts new
    // fixtures at the front. The other polygon has three vertices and is passed over; sawSquare
    // makes sure the loop did not skip both.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        auto* poly = static_cast<b2PolygonShape*>(f->GetShape());
        if (poly->m_count != 4) continue;
        sawSquare = true;
        for (int i = 0; i < 4; ++i) {
            // Box2D may reorder vertices when it builds the hull, so the signs are ignored and the
            // size of each coordinate is compared: 32 / 128 = 0.25.
            EXPECT_FLOAT_EQ(std::fabs(poly->m_vertices[i].x), 0.25f);
            EXPECT_FLOAT_EQ(std::fabs(poly->m_vertices[i].y), 0.25f);
        }
    }
    EXPECT_TRUE(sawSquare);

    b2Body* ball = world.CreateBody(&def);
    cache.addFixturesToBody(ball, "ball");
    ASSERT_EQ(fixtureCount(ball), 1);
    auto* circle = static_cast<b2CircleShape*>(ball->GetFixtureList()->GetShape());
    ASSERT_EQ(circle->GetType(), b2Shape::e_circle);
    // Radius and centre are both scaled: 25.6 / 128 = 0.2 and 12.8 / 128 = 0.1, with the sign of y
    // kept.
    EXPECT_FLOAT_EQ(circle->m_radius, 0.2f);
    EXPECT_FLOAT_EQ(circle->m_p.x, 0.1f);
    EXPECT_FLOAT_EQ(circle->m_p.y, -0.1f);
    EXPECT_FALSE(ball->GetFixtureList()->IsSensor());
    // "ball" has no userdataCbValue key, so the value falls back to 0.
    EXPECT_EQ(ball->GetFixtureList()->GetUserData().pointer, 0u);
}

// A bad outline costs only itself: the load still succeeds and the body keeps its usable parts.
// Values that cannot be read are treated more strictly and refuse the whole file, as the malformed
// cases show.
TEST_F(ShapeCacheTest, BadOutlinesAreSkippedWithWarnings) {
    auto& cache = ShapeCache::getInstance();
    ASSERT_TRUE(cache.addShapesWithFile(write("shapes.plist", kShapes)));
    // Too few, not convex, more than 8, no area; the fifth polygon is good. Plus the unknown type.
    EXPECT_EQ(logs.size(), 5u);
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    cache.addFixturesToBody(body, "broken");
    // The survivor is the triangle (0,0), (40,0), (40,40). The outlines are judged at load time,
    // which is why the warnings are counted before a body exists.
    EXPECT_EQ(fixtureCount(body), 1);
}

// No file is loaded here, so the cache is empty. Two requests for the same unknown name and one
// with a null body must together leave a single log line, so code that asks on every frame does
// not flood the log.
TEST_F(ShapeCacheTest, UnknownNameAddsNothingAndWarnsOnce) {
    auto& cache = ShapeCache::getInstance();
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    cache.addFixturesToBody(body, "nothing");
    cache.addFixturesToBody(body, "nothing");
    // A null body has to be tolerated, and it adds no second line.
    cache.addFixturesToBody(nullptr, "nothing");
    EXPECT_EQ(fixtureCount(body), 0);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_FALSE(cache.hasShape("nothing"));
    // An unknown shape reports the centre as its anchor point.
    EXPECT_EQ(cache.anchorPointForShape("nothing"), Vec2(0.5f, 0.5f));
}

// Loading is all or nothing: a file that fails adds no shapes, logs one line naming the file, and
// leaves shapes from earlier files in place.
TEST_F(ShapeCacheTest, MalformedFilesFailWithOneLineAndKeepWhatWasLoaded) {
    auto& cache = ShapeCache::getInstance();
    ASSERT_TRUE(cache.addShapesWithFile(write("good.plist", kShapes)));
    logs.clear();
    // Opens the plist element; the cases built on it supply the rest and the closing tag.
    const std::string wrap = R"(<?xml version="1.0"?><plist version="1.0">)";
    // The cases go from the outside in: not XML, a root that is not a dict, no bodies, a zero
    // ratio that would be divided by, an anchor with one number, a coordinate that is not a
    // number, text for friction, a mask far beyond integer range, a negative radius, a density of
    // 1e39 where a float ends near 3.4e38, and negative friction.
    const std::string cases[] = {
        "not xml at all",
        wrap + "<array/></plist>",
        wrap + "<dict><key>metadata</key><dict/></dict></plist>",
        wrap +
            "<dict><key>metadata</key><dict><key>ptm_ratio</key><real>0</real></dict>"
            "<key>bodies</key><dict/></dict></plist>",
        wrap +
            "<dict><key>bodies</key><dict><key>x</key><dict><key>anchorpoint</key>"
            "<string>{0.5}</string></dict></dict></dict></plist>",
        wrap +
            "<dict><key>bodies</key><dict><key>x</key><dict><key>fixtures</key><array><dict>"
            "<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array><array>"
            "<string>{0,0}</string><string>{1,zz}</string><string>{0,1}</string></array></array>"
            "</dict></array></dict></dict></dict></plist>",
        wrap +
            "<dict><key>bodies</key><dict><key>x</key><dict><key>fixtures</key><array><dict>"
            "<key>friction</key><string>slippery</string></dict></array></dict></dict></dict></plist>",
        wrap +
            "<dict><key>bodies</key><dict><key>x</key><dict><key>fixtures</key><array><dict>"
            "<key>filter_maskBits</key><real>1e30</real></dict></array></dict></dict></dict></plist>",
        wrap +
            "<dict><key>bodies</key><dict><key>x</key><dict><key>fixtures</key><array><dict>"
            "<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict><key>radius</key>"
            "<real>-3</real></dict></dict></array></dict></dict></dict></plist>",
        // Finite as doubles, but not as the floats Box2D computes with.
        wrap +
            "<dict><key>bodies</key><dict><key>x</key><dict><key>fixtures</key><array><dict>"
            "<key>density</key><real>1e39</real></dict></array></dict></dict></dict></plist>",
        wrap +
            "<dict><key>bodies</key><dict><key>x</key><dict><key>fixtures</key><array><dict>"
            "<key>friction</key><real>-1</real></dict></array></dict></dict></dict></plist>",
    };
    for (const std::string& text : cases) {
        // Cleared per case, so the count below belongs to this text alone.
        logs.clear();
        EXPECT_FALSE(cache.addShapesWithFile(write("bad.plist", text))) << text;
        // An ASSERT, because the next line reads logs[0].
        ASSERT_EQ(logs.size(), 1u) << text;
        EXPECT_NE(logs[0].find("bad.plist"), std::string::npos) << logs[0];
        EXPECT_FALSE(cache.hasShape("x"));
    }
    EXPECT_FALSE(cache.addShapesWithFile((dir / "missing.plist").string()));
    // The shapes from good.plist must survive eleven refused texts and one missing file.
    EXPECT_TRUE(cache.hasShape("box"));
    EXPECT_TRUE(cache.hasShape("ball"));
}

TEST_F(ShapeCacheTest, BodiesBox2DCouldNotTurnAreSkippedWithAWarning) {
    // A speck far from the body's origin: its inertia about its own centre is lost to float rounding,
    // and Box2D would assert when a dynamic body takes it.
    auto circle = [](const char* name, const char* radius, const char* position) {
        // Builds one body entry holding a single circle. Density 1 matters: without mass there
        // would be no inertia to test.
        return std::string("<key>") + name +
               "</key><dict><key>fixtures</key><array><dict><key>density</key><real>1</real>"
               "<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict><key>radius</key>"
               "<real>" +
               radius + "</real><key>position</key><string>" + position +
               "</string></dict></dict></array></dict>";
    };
    // Inertia about the body's origin grows with r * r / 2 + d * d. For "far" that is 0.00005
    // beside 10000000000, and a float keeps about seven digits, so the first part vanishes and
    // nothing is left about the centre. For "ok" it is 50 beside 900. Scaling by the ratio changes
    // both parts alike.
    const std::string text = R"(<?xml version="1.0"?><plist version="1.0"><dict><key>bodies</key><dict>)" +
                             circle("far", "0.01", "{100000,0}") + circle("ok", "10", "{30,0}") +
                             "</dict></dict></plist>";
    auto& cache = ShapeCache::getInstance();
    ASSERT_TRUE(cache.addShapesWithFile(write("mass.plist", text)));
    // The body is dropped at load time, before it could reach Box2D, while the rest of the file
    // stays usable.
    EXPECT_FALSE(cache.hasShape("far"));
    ASSERT_TRUE(cache.hasShape("ok"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("'far'"), std::string::npos) << logs[0];
    b2BodyDef def;
    // Box2D computes mass and inertia from fixtures for dynamic bodies; a static body would report
    // 0 and fail the last two checks.
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    cache.addFixturesToBody(body, "ok");
    EXPECT_GT(body->GetMass(), 0.0f);
    EXPECT_GT(body->GetInertia(), 0.0f);
}

}  // namespace

namespace {

// The generated shape files load whole: every outline passes the checks Box2D would assert on.
TEST_F(ShapeCacheTest, GeneratedShapeFilesLoadWithoutWarnings) {
    auto& cache = ShapeCache::getInstance();
    const std::string root = OS_TEST_RESOURCES;
    for (const char* file : {"/physics/linesphysics.plist", "/physics/linesphysics-dual.plist"}) {
        // Cleared per file, so a warning is reported against the file that caused it.
        logs.clear();
        EXPECT_TRUE(cache.addShapesWithFile(root + file)) << file;
        EXPECT_TRUE(logs.empty()) << file << ": " << (logs.empty() ? "" : logs[0]);
    }
    // The cache is not emptied between the two files, so these names may come from either one.
    EXPECT_TRUE(cache.hasShape("ball"));
    EXPECT_TRUE(cache.hasShape("container_bg"));
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    cache.addFixturesToBody(body, "container_bg");
    EXPECT_GT(fixtureCount(body), 0);
}

}  // namespace
