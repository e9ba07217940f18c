// SPDX-License-Identifier: MIT
// Particle systems: emission, overrides, removing themselves, and repeatable runs.
#include "engine/particles.h"
#include "draw_fixture.h"

namespace draw_test {
namespace {

// A short burst: 0.1 s of emission at 200 a second, each particle living 0.3 s.
const char* kBurst = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>40</integer>
  <key>duration</key><real>0.1</real>
  <key>emissionRate</key><string>200</string>
  <key>particleLifespan</key><real>0.3</real>
  <key>angleVariance</key><real>180</real>
  <key>speed</key><real>60</real>
  <key>startParticleSize</key><real>6</real>
  <key>finishColorAlpha</key><real>1</real>
</dict></plist>)";

// Hands each test the burst loaded from a real file and placed at (32, 32) but not yet in a scene,
// so overrides can be set before the first frame.
class ParticlesTest : public DrawTest {
  protected:
    engine::Ptr<engine::ParticleSystem> burst() {
        makeRoot();
        writeFile("burst.plist", kBurst);
        auto p = engine::ParticleSystem::create("burst.plist");
        EXPECT_TRUE(p);
        p->setPosition(32, 32);
        return p;
    }
};

TEST_F(ParticlesTest, EmitsDrawsAndRemovesItselfWhenDone) {
    auto p = burst();
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);
    frames(3);
    EXPECT_GT(p->getParticleCount(), 0);
    grab();
    EXPECT_GT(litCount(), 10);
    // Emission ends at 0.1 s and the last particle lives 0.3 s more, so these frames must outlast
    // about 0.4 s. The local pointer keeps the system alive after its removal, so it can still be
    // queried.
    frames(60);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), nullptr);
    grab();
    EXPECT_EQ(litCount(), 0);
}

TEST_F(ParticlesTest, OverridesCapTheCountAndSetTheColours) {
    auto p = burst();
    // Unchanged, the file would emit about 200 * 0.1 = 20 particles, so a peak of 5 has to come
    // from this override.
    p->setTotalParticles(5);
    p->setStartColor(engine::Color4F(1, 0, 0, 1));
    p->setEndColor(engine::Color4F(1, 0, 0, 1));
    scene->addChild(p);
    int most = 0;
    for (int i = 0; i < 8; ++i) {
        frames(1);
        // The count falls as particles die, so the peak is kept: equality shows the cap is both
        // reached and never passed.
        most = std::max(most, p->getParticleCount());
    }
    EXPECT_EQ(most, 5);
    grab();
    int red = 0, other = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            red += at(x, y).r > 60;
            other += at(x, y).g > 20 || at(x, y).b > 20;
        }
    EXPECT_GT(red, 0);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(p->getParent(), scene.get());  // auto-remove is off by default
}

TEST_F(ParticlesTest, TheSameClockGivesTheSamePicture) {
    std::vector<uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        // Both runs must start from the same time, or their pictures could not be compared.
        clock = engine::VirtualClock();
        auto p = burst();
        scene->addChild(p);
        frames(6);
        grab();
        if (run == 0) first = pixels;
        p->removeFromParent(true);
    }
    // Two black pictures would also be equal, so the second run has to have drawn something.
    EXPECT_GT(litCount(), 10);
    EXPECT_EQ(pixels, first);
}

TEST_F(ParticlesTest, BadFilesGiveNullAndOneLine) {
    makeRoot();
    writeFile("broken.plist", "<plist><dict><key>maxParticles</key></dict></plist>");
    writeFile("array.plist", "<plist><array/></plist>");
    for (const char* name : {"missing.plist", "broken.plist", "array.plist"}) {
        // Cleared for each file, so one line means one per failure.
        logs.clear();
        EXPECT_FALSE(engine::ParticleSystem::create(name)) << name;
        EXPECT_EQ(logs.size(), 1u) << name;
    }
}

}  // namespace
}  // namespace draw_test
