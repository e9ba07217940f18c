// SPDX-License-Identifier: MIT
#include "harness/ModePlays.h"

#include <map>

#include "playfield/GamePhysicsCCSprite.h"

namespace harness {

namespace {
// The map is a function-local static, built on first use, because registrars in other source files
// run during static initialisation in no fixed order across files.
std::map<int, ModePlay>& rows() {
    static std::map<int, ModePlay> table;
    return table;
}
}  // namespace

ModePlayRegistrar::ModePlayRegistrar(int modeIndex, ModePlay (*make)()) {
    ModePlay play = make();
    // Overrides any index that make() set; registering an index twice keeps the later row.
    play.modeIndex = modeIndex;
    rows()[modeIndex] = std::move(play);
}

const ModePlay* findModePlay(int modeIndex) {
    auto it = rows().find(modeIndex);
    return it == rows().end() ? nullptr : &it->second;
}

std::vector<const ModePlay*> allModePlays() {
    std::vector<const ModePlay*> out;
    // Map nodes stay put as rows are added, so these pointers survive later registrations.
    for (const auto& [index, play] : rows()) out.push_back(&play);
    return out;
}

void ghost(b2Body* body) {
    for (b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        if (filter.maskBits == 0) continue;  // already a ghost: refiltering every frame would cost
        // Box2D's default filter needs both masks to agree, so clearing one side suffices unless
        // the fixtures share a non-zero group.
        filter.maskBits = 0;
        f->SetFilterData(filter);
    }
}

void ghostBalls(Container* field) {
    if (!field) return;
    for (GamePhysicsCCSprite* ball : field->getBalls()) ghost(ball->getBody());
}

void tap(ModeHarness& h, engine::Vec2 at, int finger) {
    h.touchBegin(at, finger);
    h.step();
    h.touchEnd(at, finger);
    h.step();
}

std::function<void(ModeHarness&)> touchToStart(engine::Vec2 at) {
    return [at](ModeHarness& h) {
        h.touchBegin(at);
        h.step();
    };
}

std::function<void(ModeHarness&)> dragToMiss(engine::Vec2 from, engine::Vec2 to, int frames, int holdFrames) {
    // Captured by value, since the closure outlives this call. From x 320 to 4 in 8 frames moves
    // 39.5 points a frame, 10 frames in all without a hold.
    return [=](ModeHarness& h) {
        h.touchBegin(from);
        h.step();
        h.drag(from, to, frames);
        h.step(holdFrames);
        h.touchEnd(to);
        h.step();
    };
}

}  // namespace harness
