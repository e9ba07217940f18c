// SPDX-License-Identifier: MIT
// Every segment kind 0..101: its class, sprites, placement, extent and movement.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/clock.h"
#include "harness/ModeHarness.h"
#include "lines/Line1.h"
#include "lines/Line10.h"
#include "lines/Line11.h"
#include "lines/Line2.h"
#include "lines/Line3.h"
#include "lines/Line4.h"
#include "lines/Line5.h"
#include "lines/Line6.h"
#include "lines/Line7.h"
#include "lines/Line8.h"
#include "lines/Line9.h"
#include "lines/LineFactroy.h"
#include "playfield/Helpers.h"
#include "playfield/probe.h"

namespace {

using engine::Vec2;

// Builds kinds 0 to 101 in a running field and checks what each one consists of and where it
// stands. The expectations live in plain functions of the kind number: class, sprite count, extent
// and sideways offset of the main sprite. Later tests take single kinds and step the harness for
// movement, or shift the clock to get different random draws. Body counts are compared as
// differences, so segments built earlier don't matter. One test replaces the engine's current
// clock and has to put the harness clock back.
constexpr Vec2 kAnchor{320, 400};

int classOf(int k) {
    if (k == 0 || k == 1 || k == 2 || k == 60 || (k >= 93 && k <= 95)) return 1;
    if (k == 3 || k == 4 || k == 61) return 2;
    if (k == 5 || k == 6 || k == 62 || k == 63 || k == 96) return 3;
    if (k == 7 || k == 8 || k == 64 || k == 65 || k == 97) return 4;
    if (k == 9 || k == 10 || k == 66 || k == 67 || k == 98) return 5;
    // The open-ended k >= 99 stands for 99 to 101; a number past the last kind would also land
    // here, so callers keep to known kinds.
    if (k == 11 || k == 12 || k == 13 || k == 68 || k == 69 || k >= 99) return 6;
    if ((k >= 14 && k <= 19) || k == 70 || k == 71) return 7;
    if ((k >= 20 && k <= 25) || (k >= 72 && k <= 77)) return 8;
    if (k == 26 || k == 78) return 9;
    if ((k >= 27 && k <= 56) || (k >= 79 && k <= 90)) return 10;
    // What falls through is 57 to 59, 91 and 92. A kind missing from the tests above would be
    // taken for one of these.
    return 11;
}

// A failed dynamic_cast gives null, which turns into false, and so does a null segment. Classes
// other than 1 to 10 are tested as Line11.
bool isClass(LineBase* l, int c) {
    switch (c) {
        case 1:
            return dynamic_cast<Line1*>(l);
        case 2:
            return dynamic_cast<Line2*>(l);
        case 3:
            return dynamic_cast<Line3*>(l);
        case 4:
            return dynamic_cast<Line4*>(l);
        case 5:
            return dynamic_cast<Line5*>(l);
        case 6:
            return dynamic_cast<Line6*>(l);
        case 7:
            return dynamic_cast<Line7*>(l);
        case 8:
            return dynamic_cast<Line8*>(l);
        case 9:
            return dynamic_cast<Line9*>(l);
        case 10:
            return dynamic_cast<Line10*>(l);
        default:
            return dynamic_cast<Line11*>(l);
    }
}

int spritesOf(int k) {
    switch (k) {
        case 100:
            return 4;
        case 55:
            return 3;
        case 4:
        case 12:
        case 13:
        case 99:
        case 20:
        case 21:
        case 23:
        case 24:
        case 25:
        case 72:
        case 73:
        case 75:
        case 76:
        case 77:
        case 56:
            return 2;
        default:
            return 1;
    }
}

// Where the sprite is drawn at twice its size, half the drawn height equals the full content
// height, which is why class 10 and kinds 57 to 59 return it undivided. The bars of classes 7 and
// 9, which spin, count half their width instead.
float expectedExtent(int k, const engine::Size& main) {
    switch (classOf(k)) {
        case 4:
            return k == 7 || k == 8 ? 115 : (k == 64 || k == 65 ? 56 : 0);
        case 6:
            return k == 13 ? main.width / 4 : main.height / 2;
        case 7:
        case 9:
            return main.width / 2;
        case 10:
            return main.height;
        case 11:
            return k == 91 || k == 92 ? main.height / 2 : main.height;
        default:
            return main.height / 2;
    }
}

// Where the main sprite stands relative to the anchor, x only (y is the extent), for kinds without a
// random offset. 97 stands at height 0.
std::optional<float> mainOffsetX(int k) {
    switch (k) {
        case 1:
            return -180;
        case 2:
        case 94:
            return -150;
        case 6:
        case 63:
            return -100;
        case 96:
            return -360;
        case 8:
            return -115;
        case 65:
            return -94;
        case 97:
            return -345;
        case 10:
            return -100;
        case 67:
            return -90;
        case 98:
            return -360;
        case 12:
            return -290;
        case 13:
            return -130;
        case 68:
            return -300;
        case 69:
            return 300;
        case 99:
            return -330;
        case 100:
            return -100;
        case 59:
            return -60;
        case 0:
        case 93:
        case 95:
        case 11:
            // No value means the caller skips the check of x: three of these offsets are random,
            // and kind 11 starts on either side.
            return std::nullopt;
        default:
            return classOf(k) == 10 ? -1.0f : 0.0f;
    }
}

class SegmentsTest : public StartedProbeTest {
  protected:
    engine::Ptr<LineBase> make(int kind, Vec2 at = kAnchor) {
        return LineFactroy::createLines(field, kind, field->getWorld(), at);
    }
    static int count(LineBase* l) {
        return !!l->getMain() + !!l->getSecond() + !!l->getThird() + !!l->getFourth();
    }
};

TEST_F(SegmentsTest, EveryKindBuildsWithItsClassSpritesExtentAndPlace) {
    for (int k = 0; k <= 101; ++k) {
        SCOPED_TRACE("kind " + std::to_string(k));
        // Read before the build, so the comparison below sees just the bodies this kind adds, one
        // for each sprite.
        const int bodies = field->getWorld()->GetBodyCount();
        engine::Ptr<LineBase> l = make(k);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(isClass(l, classOf(k)));
        EXPECT_EQ(l->getType(), k);
        EXPECT_EQ(count(l), spritesOf(k));
        EXPECT_EQ(field->getWorld()->GetBodyCount(), bodies + spritesOf(k));
        GamePhysicsCCSprite* main = l->getMain();
        const float extent = expectedExtent(k, main->getContentSize());
        EXPECT_FLOAT_EQ(l->getContentHeight(), extent);
        EXPECT_EQ(main->getParent(), field);
        EXPECT_EQ(main->getZOrder(), 0);
        EXPECT_FLOAT_EQ(l->getPostionY(), main->getPositionY());
        EXPECT_FLOAT_EQ(l->getPositionX(), main->getPositionX());
        EXPECT_FLOAT_EQ(main->getPositionY(), kAnchor.y + (k == 97 ? 0 : extent));
        if (auto dx = mainOffsetX(k)) {
            EXPECT_FLOAT_EQ(main->getPositionX(), kAnchor.x + *dx);
        }
        const bool doubled = classOf(k) == 10 || (k >= 57 && k <= 59);
        EXPECT_FLOAT_EQ(main->getScale(), doubled ? 2.0f : 1.0f);
    }
}

TEST_F(SegmentsTest, UnknownKindsAndMissingWorldsBuildNothing) {
    for (int k : {-1, 102, 1000}) EXPECT_EQ(make(k), nullptr) << k;
    EXPECT_EQ(LineFactroy::createLines(field, 3, nullptr, kAnchor), nullptr);
    // Kind 3 belongs to Line2. Line7 has to refuse it itself, since the factory isn't there to
    // choose the class.
    EXPECT_EQ(Line7::createLine(field, 3, field->getWorld(), kAnchor), nullptr) << "kind of another class";
}

TEST_F(SegmentsTest, TurnedBarsHaveTheirBodiesTurnedToo) {
    for (int k : {7, 8, 64, 65, 97}) {
        engine::Ptr<LineBase> l = make(k);
        EXPECT_FLOAT_EQ(l->getMain()->getRotation(), 45) << k;
        // Sprites turn clockwise in degrees and bodies counter-clockwise in radians, hence 45
        // against -pi/4.
        EXPECT_NEAR(l->getMain()->getBody()->GetAngle(), -std::numbers::pi / 4, 1e-6) << k;
    }
    // 97 and 98: the body is made at the centre, the sprite then set aside.
    engine::Ptr<LineBase> l97 = make(97);
    // Points become world units by dividing by 128: 320 gives 2.5 and 400 gives 3.125. The sprite
    // itself stands at 320 - 345 = -25, so the two places differ right after the build.
    EXPECT_FLOAT_EQ(l97->getMain()->getBody()->GetPosition().x, kAnchor.x / 128);
    EXPECT_FLOAT_EQ(l97->getMain()->getBody()->GetPosition().y, kAnchor.y / 128);
    engine::Ptr<LineBase> l98 = make(98);
    EXPECT_FLOAT_EQ(l98->getMain()->getBody()->GetPosition().x, kAnchor.x / 128);

    engine::Ptr<LineBase> gate = make(4);
    const float hh = gate->getContentHeight();
    EXPECT_EQ(gate->getSecond()->getPosition(), kAnchor + Vec2(0, 2 * hh - 10));
    EXPECT_FLOAT_EQ(gate->getSecond()->getRotation(), 45);

    engine::Ptr<LineBase> pair = make(13);
    const float r = pair->getMain()->getRotation();
    EXPECT_FLOAT_EQ(std::fabs(r), 35);
    // Both pieces share one draw, 35 or -35; a separate draw for the second could give the
    // opposite sign and fail here.
    EXPECT_FLOAT_EQ(pair->getSecond()->getRotation(), r);
    EXPECT_EQ(pair->getSecond()->getPosition(), kAnchor + Vec2(130, pair->getContentHeight()));
}

TEST_F(SegmentsTest, RandomOffsetsStayInTheirRanges) {
    for (int i = 0; i < 40; ++i) {
        // The clock moves a little further each round, by 0, 1.3, 2.6 ms and so on, so that the
        // random draws vary.
        h->clock().advanceSeconds(0.0013 * i);
        for (auto [k, range] : {std::pair{0, 180}, {93, 150}, {95, 150}}) {
            engine::Ptr<LineBase> l = make(k);
            EXPECT_LT(std::fabs(l->getPositionX() - kAnchor.x), float(range)) << k;
        }
        engine::Ptr<LineBase> jaw = make(11);
        EXPECT_FLOAT_EQ(std::fabs(jaw->getPositionX() - kAnchor.x), 460);
    }
}

TEST_F(SegmentsTest, GearsOfThirdPictureStartHalfATurnRound) {
    // Find clock readings at which the first draw of the build picks each gear picture.
    engine::VirtualClock fixed(1'700'000'000'000'000);
    // From here getRandomCount and the build read a clock that stands still unless the loop moves
    // it, which makes the draws repeatable.
    engine::setCurrentClock(&fixed);
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 200 && !(seen[0] && seen[1] && seen[2]); ++i) {
        fixed.advanceMicros(1);
        // Drawn at the same clock reading as the build that follows, so k foretells the picture
        // the build picks first. Time passing between the two lines would break the link.
        const int k = getRandomCount(3);
        engine::Ptr<LineBase> l = make(100);
        ASSERT_NE(l, nullptr);
        seen[k] = true;
        const char* names[3] = {"line_6_1.png", "line_6_2.png", "line_6_3.png"};
        EXPECT_EQ(l->getMain()->getFrameName(), names[k]);
        EXPECT_EQ(l->getSecond()->getFrameName(), names[k]);
        EXPECT_FLOAT_EQ(l->getSecond()->getRotation(), k == 2 ? 180 : 0);
        EXPECT_EQ(l->getThird()->getPosition(), kAnchor + Vec2(-330, l->getContentHeight()));
        EXPECT_EQ(l->getFourth()->getPosition(), kAnchor + Vec2(330, l->getContentHeight()));
    }
    // fixed is a local, so the engine must stop pointing to it before the function ends.
    engine::setCurrentClock(&h->clock());
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(SegmentsTest, SetColorReachesEverySpriteThereIs) {
    // Three different channel values, so a mix-up of red, green and blue would show.
    const engine::Color3B c(12, 34, 56);
    engine::Ptr<LineBase> gears = make(100);
    gears->setColor(c);
    for (GamePhysicsCCSprite* s :
         {gears->getMain(), gears->getSecond(), gears->getThird(), gears->getFourth()})
        EXPECT_EQ(s->getColor(), c);
    // A segment with one sprite: setColor has to pass over the three empty slots.
    engine::Ptr<LineBase> bar = make(3);
    bar->setColor(c);
    EXPECT_EQ(bar->getMain()->getColor(), c);
    EXPECT_EQ(bar->getSecond(), nullptr);
}

TEST_F(SegmentsTest, MazePartsAreDrawnUnderTheMaze) {
    engine::Ptr<LineBase> l = make(55);
    const float hh = l->getContentHeight();
    const std::vector<Vec2> places = {kAnchor + Vec2(27, hh - 222), kAnchor + Vec2(-27, hh + 253)};
    for (GamePhysicsCCSprite* part : {l->getSecond(), l->getThird()}) {
        EXPECT_FLOAT_EQ(part->getScale(), 1);
        // Which part gets which place isn't fixed, so either is accepted and the check after the
        // loop makes sure they don't share one.
        EXPECT_TRUE(part->getPosition() == places[0] || part->getPosition() == places[1]);
    }
    EXPECT_NE(l->getSecond()->getPosition(), l->getThird()->getPosition());
    const auto& children = field->getChildren();
    // Must be read before kind 56 is built, whose sprites would then be at the end of the list.
    // Among equal z orders, later children are drawn over earlier ones.
    EXPECT_EQ(children.back().get(), l->getMain()) << "added last, drawn on top";
    engine::Ptr<LineBase> one = make(56);
    EXPECT_EQ(one->getSecond()->getPosition(), kAnchor + Vec2(0, one->getContentHeight() - 162));
}

// Turning time of a sprite, read from how far it turns in one second.
float turnSeconds(harness::ModeHarness& h, GamePhysicsCCSprite* s) {
    const float r0 = s->getRotation();
    h.step(60);
    const float turned = std::fabs(s->getRotation() - r0);
    // A turn of 180 degrees in 60 frames gives 2 s. 0 marks a sprite that didn't turn and avoids
    // dividing by zero.
    return turned > 0 ? 360.0f / turned : 0;
}

TEST_F(SegmentsTest, MovementsRunAsTheTablesSay) {
    engine::Ptr<LineBase> slider = make(1);
    const float x0 = slider->getPositionX();
    h->step(90);  // 1.5 s: one leg of sway(360, 1.5)
    EXPECT_NEAR(slider->getPositionX() - x0, 360, 0.5f);
    // The second leg runs back: x goes 140, 500, 140, so the full swing takes 3 s.
    h->step(90);
    EXPECT_NEAR(slider->getPositionX() - x0, 0, 0.5f);

    engine::Ptr<LineBase> bar = make(14);
    EXPECT_NEAR(turnSeconds(*h, bar->getMain()), 2.0f, 0.01f);
    engine::Ptr<LineBase> gears = make(100);
    const float r1 = gears->getMain()->getRotation(), r2 = gears->getSecond()->getRotation();
    h->step(30);
    EXPECT_LT(gears->getMain()->getRotation(), r1) << "main turns counter-clockwise";
    EXPECT_GT(gears->getSecond()->getRotation(), r2) << "second turns clockwise";

    engine::Ptr<LineBase> gate = make(4);
    // The gate starts its time at its own build, so the frames stepped above for other segments
    // don't count.
    h->step(48);  // 0.8 s: from 45 down to -45
    EXPECT_NEAR(gate->getSecond()->getRotation(), -45, 0.5f);
}

TEST_F(SegmentsTest, TheSingleTurningPieceTakesItsTimeFromItsPicture) {
    for (int i = 0; i < 12; ++i) {
        h->clock().advanceSeconds(0.00071 * (i + 1));
        engine::Ptr<LineBase> l = make(101);
        const bool bar = l->getMain()->getFrameName() == "line_7_5.png";
        const float t = turnSeconds(*h, l->getMain());
        if (bar) {
            // For this picture one second turns between 90 degrees (4.0 s) and about 116 (3.1 s);
            // the 0.01 allows for rounding in the reading.
            EXPECT_GE(t, 3.1f - 0.01f);
            EXPECT_LE(t, 4.0f + 0.01f);
        } else {
            EXPECT_EQ(l->getMain()->getFrameName(), "line_8_3.png");
            EXPECT_GE(t, 2.9f - 0.01f);
            EXPECT_LE(t, 3.8f + 0.01f);
        }
        l->getMain()->destroyBrick();
    }
}

}  // namespace
