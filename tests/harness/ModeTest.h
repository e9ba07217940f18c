// SPDX-License-Identifier: MIT
#pragma once
// What the mode tests share: a fixture that starts one mode in a fresh harness, the walks that find a
// mode's obstacles, and the frames at which a countdown showed its texts.
//
//   class RushTest : public harness::ModeTest<RushGameContainer, 13> { ... };
//   RushGameContainer* field = playAfter(5.35f);  // null unless the countdown is over by then
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "playfield/Container.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "shell/GameLayer.h"

namespace harness {

// Every bodied piece of the playfield's world but its balls and frames, in the world's order.
// The pale box the scene draws behind its prompt (its tip label's backing), in screen points; empty
// when the scene shows none.
inline engine::Rect promptBox(ModeHarness& harness) {
    engine::Label* tip = harness.gameLayer() ? harness.gameLayer()->getTipLabel() : nullptr;
    engine::Node* box = harness.gameLayer() ? harness.gameLayer()->getTipBacking() : nullptr;
    if (!tip || !box) return {};
    const engine::Vec2 lo = tip->convertToWorldSpace(box->getPosition());
    const engine::Vec2 hi = tip->convertToWorldSpace(
        box->getPosition() + engine::Vec2(box->getContentSize().width, box->getContentSize().height));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A piece's bounding box in screen points.
inline engine::Rect onScreen(const engine::Node* piece) {
    const engine::Rect b = piece->getBoundingBox();
    const engine::Vec2 lo = piece->getParent()->convertToWorldSpace(b.origin);
    const engine::Vec2 hi =
        piece->getParent()->convertToWorldSpace(b.origin + engine::Vec2(b.size.width, b.size.height));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

inline std::vector<GamePhysicsCCSprite*> obstacles(Container* field) {
    std::vector<GamePhysicsCCSprite*> out;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b));
            s && s->getTag() != kTagBall && s->getTag() != kTagContainerBg)
            out.push_back(s);
    return out;
}

// `pieces` by height, lowest first.
template <class Piece>
std::vector<Piece*> lowestFirst(std::vector<Piece*> pieces) {
    std::sort(pieces.begin(), pieces.end(),
              [](auto* a, auto* b) { return a->getPositionY() < b->getPositionY(); });
    return pieces;
}

// Destroys every obstacle, each held while it goes.
inline void clearObstacles(Container* field) {
    for (GamePhysicsCCSprite* s : obstacles(field)) engine::Ptr<GamePhysicsCCSprite>(s)->destroyBrick();
}

// The lowest child sprite that is neither a ball nor a frame: a fixed point of a track to watch it scroll.
inline GamePhysicsCCSprite* lowestObstacle(Container* field) {
    GamePhysicsCCSprite* lowest = nullptr;
    for (const auto& child : field->getChildren()) {
        auto* s = dynamic_cast<GamePhysicsCCSprite*>(child.get());
        if (!s || s->getTag() == kTagBall || s->getTag() == kTagContainerBg) continue;
        if (!lowest || s->getPositionY() < lowest->getPositionY()) lowest = s;
    }
    return lowest;
}

// Steps `frames` frames and checks that a new piece comes in exactly in the frame the newest one (as
// `newest` names it) has come below `line`, never before; `keepAlive` runs before every frame so nothing
// ends the game meanwhile. Returns how many came.
inline int refillsAt(ModeHarness& h, float line, int frames,
                     const std::function<GamePhysicsCCSprite*()>& newest,
                     const std::function<void()>& keepAlive) {
    int spawned = 0;
    for (int f = 0; f < frames; ++f) {
        keepAlive();
        engine::Ptr<GamePhysicsCCSprite> was(newest());
        const float before = was->getPositionY();
        h.step();
        if (newest() == was.get()) continue;
        ++spawned;
        EXPECT_GE(before, line) << "frame " << f;
        EXPECT_LT(was->getPositionY(), line) << "frame " << f;
    }
    return spawned;
}

// Frames, counted from the call, at which the tip last showed "2", "1" and "GO!", first hid, the first
// score came and play first ran; -1 for what did not happen.
struct CountdownFrames {
    int two = -1, one = -1, go = -1, hidden = -1, firstScroll = -1, playing = -1;
};

// Runs `frames` frames (`beforeFrame` before each, when given) and watches the countdown.
inline CountdownFrames watchCountdown(ModeHarness& h, int frames,
                                      const std::function<void()>& beforeFrame = {}) {
    CountdownFrames c;
    size_t seen = h.listener().calls.size();
    for (int f = 1; f <= frames; ++f) {
        if (beforeFrame) beforeFrame();
        h.step();
        if (c.playing < 0 && h.container() && h.container()->isPlaying()) c.playing = f;
        const auto& calls = h.listener().calls;
        for (; seen < calls.size(); ++seen) {
            const auto& call = calls[seen];
            if (call.name == "onUpdateHeight" && c.firstScroll < 0) c.firstScroll = f;
            if (call.name != "onVisibleTip") continue;
            if (call.visible && call.text == "2") c.two = f;
            if (call.visible && call.text == "1") c.one = f;
            if (call.visible && call.text == "GO!") c.go = f;
            if (!call.visible && c.hidden < 0) c.hidden = f;
        }
    }
    return c;
}

// A test fixture for the mode at catalogue index `kIndex`, played as `Mode`.
template <class Mode, int kIndex>
class ModeTest : public ::testing::Test {
  protected:
    // A fresh harness with the mode started, as the start menu starts it; null when it cannot start.
    // `prepare` runs on the new harness first (a stored setting, the clock).
    Mode* start(Options options = {}, const std::function<void(ModeHarness&)>& prepare = {}) {
        h = std::make_unique<ModeHarness>(options);
        if (prepare) prepare(*h);
        Mode* field = dynamic_cast<Mode*>(h->startMode(kIndex));
        started(field);
        return field;
    }
    Mode* start(Hosting hosting) { return start(Options{RendererKind::Null, hosting}); }
    // Started with `value` stored under `key` first.
    Mode* startWith(const char* key, int value) {
        return start({}, [key, value](ModeHarness& harness) { harness.storeInt(key, value); });
    }
    // Started in the custom colour style (the twelfth) with `colour` stored; `prepare` as for start().
    Mode* startInCustomColour(engine::Color3B colour, const std::function<void(ModeHarness&)>& prepare = {}) {
        return start({}, [colour, prepare](ModeHarness& harness) {
            if (prepare) prepare(harness);
            harness.storeInt(KEY_CURRENT_STYLE, 11);
            harness.storeInt(KEY_CURRENT_COLOR_R, colour.r);
            harness.storeInt(KEY_CURRENT_COLOR_G, colour.g);
            harness.storeInt(KEY_CURRENT_COLOR_B, colour.b);
        });
    }
    // Started, then `seconds` run: the playfield when it plays by then, else null.
    Mode* playAfter(float seconds) {
        Mode* field = start();
        if (!field) return nullptr;
        h->runSeconds(seconds);
        return field->isPlaying() ? field : nullptr;
    }
    // Started, then frame by frame until it plays, six seconds at the most; null when it does not.
    Mode* playWhenReady() {
        Mode* field = start();
        if (!field) return nullptr;
        for (int i = 0; i < 6 * 60 && !field->isPlaying(); ++i) h->step();
        return field->isPlaying() ? field : nullptr;
    }
    // Started, then played in as the mode's play row starts it; null when it does not play then.
    Mode* playByRow() {
        Mode* field = start();
        const ModePlay* row = findModePlay(kIndex);
        if (!field || !row) return nullptr;
        row->startPlay(*h);
        return field->isPlaying() ? field : nullptr;
    }
    GamePhysicsCCSprite* ball() const { return h->container()->getBall(); }
    float ballX() const { return ball()->getPositionX(); }
    float ballY() const { return ball()->getPositionY(); }

    // Told of every start, with what it started.
    virtual void started(Mode* /*field*/) {}

    std::unique_ptr<ModeHarness> h;
};

// The same, keeping the started playfield in `field` for the tests.
template <class Mode, int kIndex>
class ModeFieldTest : public ModeTest<Mode, kIndex> {
  protected:
    void started(Mode* playfield) override { field = playfield; }
    Mode* field = nullptr;
};

}  // namespace harness
