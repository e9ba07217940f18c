// SPDX-License-Identifier: MIT
#pragma once
// Box2D outlines loaded from shape property lists (keys in Resources/README.md).
#include <map>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/types.h"

namespace engine {

class ShapeCache {
  public:
    static ShapeCache& getInstance();
    // False + one log line when the file is missing or malformed; shapes already loaded stay.
    bool addShapesWithFile(const std::string& plist);
    // Adds every fixture stored under `name`; an unknown name adds nothing and warns once per name.
    void addFixturesToBody(b2Body* body, const std::string& name);
    Vec2 anchorPointForShape(const std::string& name) const;  // (0.5,0.5) when unknown
    bool hasShape(const std::string& name) const;
    float getPtmRatio() const { return mPtmRatio; }
    void removeAllShapes();

    struct Fixture {
        b2FixtureDef def;  // shape pointer filled at use
        std::vector<b2PolygonShape> polygons;
        bool isCircle = false;
        b2CircleShape circle;
        int userdataCbValue = 0;
    };
    struct Body {
        Vec2 anchor{0.5f, 0.5f};
        std::vector<Fixture> fixtures;
    };
    const Body* find(const std::string& name) const;

  private:
    std::map<std::string, Body> mBodies;
    std::map<std::string, bool> mWarned;
    float mPtmRatio = 128;
};

}  // namespace engine
