// SPDX-License-Identifier: MIT
// The frames after a miss, while the crash shakes the scene a few points aside: in every mode at most 1.3
// screens of fill, and drawn quickly the very pixels every quad drawn whole gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"

using namespace engine;

namespace {

// The shake takes half a second; the game over dialog comes after it.
constexpr int kShakeFrames = 40;
// Frames of the shake drawn both ways, at different points of a swing.
constexpr int kComparedFrames[] = {2, 7};

// From the miss on, each frame's fill, read at the start of the next step by a task that posts itself
// again; at the compared frames it also draws the frame about to be drawn both ways.
struct Watch {
    Renderer* picture = nullptr;
    std::vector<double> screens;
    std::vector<int> changedFrames;
};

std::vector<uint8_t> drawScene(Renderer& r, bool clearsAllowed);

void watch(harness::ModeHarness* h, std::shared_ptr<Watch> w) {
    Director::getInstance().post([h, w] {
        if (h->listener().count("onGameOver") > 0) {
            w->screens.push_back(h->renderer()->screensFilled());
            const int frame = int(w->screens.size());
            if (std::find(std::begin(kComparedFrames), std::end(kComparedFrames), frame) !=
                    std::end(kComparedFrames) &&
                drawScene(*w->picture, false) != drawScene(*w->picture, true))
                w->changedFrames.push_back(frame);
        }
        if (w->screens.size() < size_t(kShakeFrames)) watch(h, w);
    });
}

// Under a clip over the whole frame no quad may become the clear: every rectangle is drawn as a quad, all
// else as quick drawing draws it.
std::vector<uint8_t> drawScene(Renderer& r, bool clearsAllowed) {
    r.beginFrame(Color4B(0, 0, 0, 255));
    if (!clearsAllowed) r.pushClip(Rect(-100000, -100000, 200000, 200000));
    Node* scene = Director::getInstance().getRunningScene();
    scene->planVeil(r);
    scene->visit(r, AffineTransform::identity(), 1);
    if (!clearsAllowed) r.popClip();
    r.endFrame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(r.readPixels(px, w, h));
    return px;
}

TEST(OverfillTest, TheShakenFramesAfterAMissFillLittleAndShowWhatTheyShowedDrawnWhole) {
    auto picture = createSdlOffscreenRenderer(640, 1136);
    ASSERT_TRUE(picture);
    for (const harness::ModePlay* play : harness::allModePlays()) {
        const ModeRecord* record = findModeRecord(play->modeIndex);
        if (!record || !record->create) continue;
        SCOPED_TRACE(record->title.en());
        harness::ModeHarness h(harness::Options{harness::RendererKind::Null, harness::Hosting::Scene});
        h.storeInt(KEY_HAS_SHOWED_GUIDE_THEME, 1);
        ASSERT_TRUE(h.launchScene());
        h.step(60);
        ASSERT_TRUE(h.startMode(play->modeIndex));
        play->startPlay(h);
        auto w = std::make_shared<Watch>();
        w->picture = picture.get();
        watch(&h, w);
        play->causeMiss(h);
        ASSERT_EQ(h.listener().count("onGameOver"), 1);
        while (w->screens.size() < size_t(kShakeFrames)) h.step();
        h.step();  // the last task
        EXPECT_TRUE(w->changedFrames.empty())
            << "with clears, frame " << w->changedFrames.front() << " changed";
        EXPECT_LE(*std::max_element(w->screens.begin(), w->screens.end()), 1.3);
    }
}

}  // namespace
