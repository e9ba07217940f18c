// SPDX-License-Identifier: MIT
#include "engine/shape_cache.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/log.h"
#include "engine/plist.h"

namespace engine {

// Turns property-list descriptions of collision shapes into Box2D shapes, keeps them by body name,
// and attaches them to bodies on request. Loading scales pixel coordinates down, checks each
// outline and each body's mass before Box2D works with them, and collects the result in a local
// map. That map is merged into the shared cache only after the whole file has been read, so a load
// that fails changes nothing. Attaching looks the name up and creates one Box2D fixture per stored
// circle or polygon; an unknown name is warned about once until a load or a clear resets it.
ShapeCache& ShapeCache::getInstance() {
    static ShapeCache instance;
    return instance;
}

namespace {

// Numbers may come as integer, real or a string holding a number.
std::optional<double> numberOf(const PlistValue& v) {
    switch (v.type()) {
        case PlistValue::Type::Integer:
        case PlistValue::Type::Real:
        // Booleans count as numbers too, so a flag such as isSensor may be written as true or as
        // 1.
        case PlistValue::Type::Bool: {
            double d = v.asDouble();
            if (!std::isfinite(d)) return std::nullopt;
            return d;
        }
        case PlistValue::Type::String: {
            std::string s = v.asString();
            size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
            if (b == std::string::npos) return std::nullopt;
            const char* first = s.data() + b;
            // std::from_chars takes a leading minus but not a plus, so "+5" is parsed from the 5.
            if (*first == '+') ++first;
            double d = 0;
            auto [end, ec] = std::from_chars(first, s.data() + e + 1, d);
            // Parsing must stop exactly after the last non-blank character: " 12 " gives 12, while
            // "12px" stops at the p and is refused.
            if (ec != std::errc() || end != s.data() + e + 1 || !std::isfinite(d)) return std::nullopt;
            return d;
        }
        default:
            return std::nullopt;
    }
}

struct LoadError {
    std::string cause;
};

// Reads an optional number: `def` when absent, an error when present but not a number.
double numberKey(const PlistValue& dict, const std::string& key, double def, const std::string& where,
                 std::optional<LoadError>& err) {
    if (!dict.has(key)) return def;
    auto n = numberOf(dict[key]);
    if (!n) {
        // The first error is kept, so a caller can read several keys in a row and test err once
        // afterwards.
        if (!err) err = LoadError{where + ": '" + key + "' is not a number"};
        return def;
    }
    return *n;
}

// Box2D asserts on degenerate outlines; check what it would reject before it sees the points.
std::optional<std::string> checkPolygon(const std::vector<b2Vec2>& pts) {
    const int n = int(pts.size());
    if (n < 3) return "fewer than 3 vertices";
    if (n > b2_maxPolygonVertices) return "more than " + std::to_string(b2_maxPolygonVertices) + " vertices";
    // b2PolygonShape::Set merges points closer than this, which could leave fewer than three. With
    // Box2D's default slop of 0.005 the limit is 0.0025; at 128 pixels to the unit, points 0.3
    // pixels apart (0.0023) count as coinciding.
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(pts[size_t(i)], pts[size_t(j)]) < weld * weld)
                return "two vertices coincide";
    // Direction of the first real turn, 0 until one is found. Either winding is accepted, as long
    // as later turns agree with it.
    int sign = 0;
    double turning = 0, area = 0;
    for (int i = 0; i < n; ++i) {
        // Each step looks at the corner at b, between the edges a-b and b-c; the modulo closes the
        // outline.
        b2Vec2 a = pts[size_t(i)], b = pts[size_t((i + 1) % n)], c = pts[size_t((i + 2) % n)];
        b2Vec2 e1 = b - a, e2 = c - b;
        float cross = b2Cross(e1, e2);
        // Shoelace sum: it ends up as twice the signed area, hence the fabs and the half in the
        // area test below.
        area += double(b2Cross(a, b));
        float scale = e1.Length() * e2.Length();
        // Measured against the edge lengths, so a nearly straight corner is let through whatever
        // the size of the polygon.
        if (std::fabs(cross) > 1e-6f * scale) {
            int s = cross > 0 ? 1 : -1;
            if (sign != 0 && s != sign) return std::string("not convex");
            sign = s;
        }
        // Adds the signed exterior angle. A square gives four quarter turns, 2 pi in all; a
        // five-pointed star gives five turns of 144 degrees, 4 pi, and is refused although its
        // turns all have one sign.
        turning += std::atan2(double(cross), double(b2Dot(e1, e2)));
    }
    // A star outline turns in one direction but winds around more than once.
    if (sign == 0 || std::fabs(std::fabs(turning) - 2 * std::numbers::pi) > 1e-3)
        return std::string("not convex");
    if (std::fabs(area) * 0.5 <= double(b2_epsilon)) return std::string("has no area");
    return std::nullopt;
}

// Box2D asserts when a dynamic body's turning inertia about its centre of mass is not positive: a
// huge density overflows it, and small fixtures far from the origin lose it to rounding. Do its sums first,
// and refuse any body that comes too close for its own float arithmetic.
std::optional<std::string> checkMass(const ShapeCache::Body& body) {
    double mass = 0, inertia = 0, cx = 0, cy = 0;
    // Summed in float as Box2D does, so an overflow shows up here even where the double sums still
    // fit.
    float massF = 0, inertiaF = 0;
    for (const ShapeCache::Fixture& f : body.fixtures) {
        // Box2D leaves fixtures without density out of a body's mass as well.
        if (f.def.density == 0) continue;
        auto add = [&](const b2Shape& shape) {
            b2MassData md;
            shape.ComputeMass(&md, f.def.density);
            massF += md.mass;
            inertiaF += md.I;
            mass += md.mass;
            inertia += md.I;
            cx += double(md.mass) * md.center.x;
            cy += double(md.mass) * md.center.y;
        };
        if (f.isCircle) add(f.circle);
        for (const b2PolygonShape& poly : f.polygons) add(poly);
    }
    if (!std::isfinite(massF) || !std::isfinite(inertiaF) || !std::isfinite(cx) || !std::isfinite(cy))
        return std::string("its mass is out of range");
    // A body with no mass has no centre of mass to test, so it passes.
    if (!(mass > 0) || !(inertia > 0)) return std::nullopt;
    // Parallel axis rule: md.I is about the body's origin, so mass times squared distance to the
    // centre comes off. With mass 2 centred at (3, 0) and inertia 18.5, cx is 6 and 18.5 - 36 / 2
    // leaves 0.5.
    double about = inertia - (cx * cx + cy * cy) / mass;
    if (!(about > 1e-5 * inertia)) return std::string("it has almost no inertia about its centre of mass");
    return std::nullopt;
}

}  // namespace

// Two levels of failure: a malformed value rejects the whole file and returns false, while an
// unusable polygon, an unknown fixture type or a body with bad mass is skipped with a warning and
// loading goes on.
bool ShapeCache::addShapesWithFile(const std::string& plist) {
    auto root = loadPlistFile(plist);  // logs its own line when missing or malformed
    if (!root) return false;
    auto fail = [&](const std::string& cause) {
        logError(plist + ": " + cause);
        return false;
    };
    if (!root->isDict()) return fail("the top level is not a dictionary");
    const PlistValue& bodies = (*root)["bodies"];
    if (!bodies.isDict()) return fail("no 'bodies' dictionary");

    std::optional<LoadError> err;
    // Divisor for every coordinate and radius in the file: at 128, a point at 64 is stored as 0.5.
    float ptm = 128;
    const PlistValue& meta = (*root)["metadata"];
    if (meta.isDict()) {
        double r = numberKey(meta, "ptm_ratio", 128, "metadata", err);
        if (err) return fail(err->cause);
        if (!(r > 0) || r > 1e6) return fail("ptm_ratio must be a positive number");
        ptm = float(r);
    }

    std::map<std::string, Body> loaded;
    for (const auto& [name, bodyValue] : bodies.asDict()) {
        if (!bodyValue.isDict()) return fail("body '" + name + "' is not a dictionary");
        Body body;
        if (bodyValue.has("anchorpoint")) {
            auto anchor = parsePointText(bodyValue["anchorpoint"].asString());
            if (!anchor || !std::isfinite(anchor->x) || !std::isfinite(anchor->y))
                return fail("body '" + name + "': bad anchorpoint '" + bodyValue["anchorpoint"].asString() +
                            "'");
            // Kept as written, not divided by ptm like the fixture coordinates.
            body.anchor = *anchor;
        }
        const PlistValue& fixtures = bodyValue["fixtures"];
        if (bodyValue.has("fixtures") && !fixtures.isArray())
            return fail("body '" + name + "': 'fixtures' is not an array");
        int index = 0;
        for (const PlistValue& fx : fixtures.asArray()) {
            // The index also advances for fixtures that are skipped, so messages give the position
            // in the file, counted from 0.
            std::string where = "body '" + name + "' fixture " + std::to_string(index++);
            if (!fx.isDict()) return fail(where + " is not a dictionary");
            Fixture f;
            double category = numberKey(fx, "filter_categoryBits", 1, where, err);
            double mask = numberKey(fx, "filter_maskBits", 0xFFFF, where, err);
            double group = numberKey(fx, "filter_groupIndex", 0, where, err);
            // Tested before the casts below, so a default standing in for a bad value is never
            // stored.
            if (err) return fail(err->cause);
            // Bits may be written signed (-1 = all) or unsigned; anything wider is a content error.
            if (category < -32768 || category > 65535 || mask < -32768 || mask > 65535)
                return fail(where + ": filter bits out of the 16-bit range");
            if (group < -32768 || group > 32767) return fail(where + ": filter_groupIndex out of range");
            // Going through int32_t lets both spellings meet: -1 and 65535 both become 0xFFFF.
            f.def.filter.categoryBits = uint16_t(int32_t(category) & 0xFFFF);
            f.def.filter.maskBits = uint16_t(int32_t(mask) & 0xFFFF);
            f.def.filter.groupIndex = int16_t(group);
            f.def.friction = float(numberKey(fx, "friction", 0.2, where, err));
            f.def.density = float(numberKey(fx, "density", 0, where, err));
            f.def.restitution = float(numberKey(fx, "restitution", 0, where, err));
            f.def.isSensor = numberKey(fx, "isSensor", 0, where, err) != 0;
            double cb = numberKey(fx, "userdataCbValue", 0, where, err);
            if (err) return fail(err->cause);
            // Checked as the floats Box2D will use: a double that overflows one is as bad as infinity.
            for (auto [key, value] : {std::pair<const char*, float>{"density", f.def.density},
                                      {"friction", f.def.friction},
                                      {"restitution", f.def.restitution}})
                if (!std::isfinite(value) || value < 0)
                    return fail(where + ": " + key + " must be a finite number of at least 0");
            if (std::fabs(cb) > 2147483647.0) return fail(where + ": userdataCbValue out of range");
            f.userdataCbValue = int(cb);
            // Sign-extended to pointer width, so casting back through intptr_t returns the same
            // value, negative ones included.
            f.def.userData.pointer = uintptr_t(intptr_t(f.userdataCbValue));

            std::string type = fx["fixture_type"].asString();
            if (type == "CIRCLE") {
                const PlistValue& circle = fx["circle"];
                if (!circle.isDict()) return fail(where + ": CIRCLE without a 'circle' dictionary");
                // The default of -1 sends a missing radius into the same error as a zero or
                // negative one.
                double radius = numberKey(circle, "radius", -1, where, err);
                if (err) return fail(err->cause);
                if (!(radius > 0)) return fail(where + ": circle radius must be positive");
                Vec2 pos;
                if (circle.has("position")) {
                    auto p = parsePointText(circle["position"].asString());
                    if (!p || !std::isfinite(p->x) || !std::isfinite(p->y))
                        return fail(where + ": bad circle position '" + circle["position"].asString() + "'");
                    pos = *p;
                }
                f.isCircle = true;
                f.circle.m_radius = float(radius) / ptm;
                f.circle.m_p.Set(pos.x / ptm, pos.y / ptm);
            } else if (type == "POLYGON") {
                const PlistValue& polygons = fx["polygons"];
                if (!polygons.isArray()) return fail(where + ": POLYGON without a 'polygons' array");
                int polyIndex = 0;
                for (const PlistValue& poly : polygons.asArray()) {
                    int thisPoly = polyIndex++;
                    if (!poly.isArray()) return fail(where + ": a polygon is not an array of points");
                    std::vector<b2Vec2> pts;
                    for (const PlistValue& pt : poly.asArray()) {
                        auto p = parsePointText(pt.asString());
                        if (!p || !std::isfinite(p->x) || !std::isfinite(p->y))
                            return fail(where + ": bad point '" + pt.asString() + "'");
                        pts.emplace_back(p->x / ptm, p->y / ptm);
                    }
                    // Runs on the scaled points, because the weld distance is in Box2D's units. A
                    // refused polygon drops out alone; its siblings stay.
                    if (auto why = checkPolygon(pts)) {
                        logWarning(plist + ": " + where + " polygon " + std::to_string(thisPoly) +
                                   " skipped: " + *why);
                        continue;
                    }
                    b2PolygonShape shape;
                    shape.Set(pts.data(), int32(pts.size()));
                    f.polygons.push_back(shape);
                }
                // Without a single usable polygon the fixture has nothing to attach, so it is not
                // stored.
                if (f.polygons.empty()) continue;
            } else {
                logWarning(plist + ": " + where + " skipped: unknown fixture_type '" + type + "'");
                continue;
            }
            body.fixtures.push_back(std::move(f));
        }
        // The centre of mass depends on all the fixtures together, so this has to wait until the
        // last one is in. A skipped body leaves an earlier entry of the same name in the cache
        // untouched.
        if (auto why = checkMass(body)) {
            logWarning(plist + ": body '" + name + "' skipped: " + *why);
            continue;
        }
        loaded[name] = std::move(body);
    }

    // Bodies of the same name are replaced and others stay, so several files can add up.
    // Forgetting the warning lets a name that goes missing again be reported again.
    for (auto& [name, body] : loaded) {
        mBodies[name] = std::move(body);
        mWarned.erase(name);
    }
    // Holds the ratio of the latest load only; shapes loaded before keep the scale they were
    // divided by.
    mPtmRatio = ptm;
    return true;
}

void ShapeCache::addFixturesToBody(b2Body* body, const std::string& name) {
    if (!body) return;
    const Body* shape = find(name);
    if (!shape) {
        // Looking the name up inserts false the first time, so a body spawned over and over logs
        // one line per name.
        if (!mWarned[name]) {
            mWarned[name] = true;
            logWarning("shape '" + name + "' is not in the shape cache; the body gets no fixtures");
        }
        return;
    }
    // Box2D asserts if a fixture is created during a step, for instance from a contact callback,
    // so the request is dropped with a warning.
    if (body->GetWorld()->IsLocked()) {
        logWarning("shape '" + name + "': fixtures cannot be added while the world steps");
        return;
    }
    for (const Fixture& f : shape->fixtures) {
        // Copied because the cached definition is const and its shape pointer must be set for each
        // shape in turn.
        b2FixtureDef def = f.def;
        if (f.isCircle) {
            def.shape = &f.circle;
            body->CreateFixture(&def);
        }
        for (const b2PolygonShape& poly : f.polygons) {
            // CreateFixture clones the shape, so the body holds no pointer into the cache
            // afterwards. All polygons of one fixture share its friction, filter and user data.
            def.shape = &poly;
            body->CreateFixture(&def);
        }
    }
}

Vec2 ShapeCache::anchorPointForShape(const std::string& name) const {
    const Body* b = find(name);
    // An unknown name gives the centre and, unlike addFixturesToBody, logs nothing.
    return b ? b->anchor : Vec2{0.5f, 0.5f};
}

bool ShapeCache::hasShape(const std::string& name) const {
    return mBodies.count(name) != 0;
}

// Bodies already built keep their fixtures, since these hold their own clones. The ratio of the
// last load is kept too.
void ShapeCache::removeAllShapes() {
    mBodies.clear();
    mWarned.clear();
}

// Returns null for an unknown name. The pointer leads into mBodies, so it must not be held across
// removeAllShapes.
const ShapeCache::Body* ShapeCache::find(const std::string& name) const {
    auto it = mBodies.find(name);
    return it == mBodies.end() ? nullptr : &it->second;
}

}  // namespace engine
