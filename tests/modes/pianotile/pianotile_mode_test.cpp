// SPDX-License-Identifier: MIT
// PIANO TILE played through the mode harness: tap the tiles bottom to top before they leave the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "catalogue/ModeCatalogue.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/PianoTileGameContainer.h"

namespace {

using engine::Vec2;

// The fixture passes this number to the harness as its second template argument.
constexpr int kMode = 43;

// Walks the body list of the field's Box2D world, keeps the nodes that are tiles and returns them
// in tile order, so front() is the lowest tile and back() the newest. The pointers are plain ones
// and the list is a snapshot: take a new one after stepping, because tapped tiles leave the field
// and new ones join it.
std::vector<LinePianoTileSprite*> tiles(Container* field) {
    std::vector<LinePianoTileSprite*> out;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (auto* t = dynamic_cast<LinePianoTileSprite*>(nodeForBody(b))) out.push_back(t);
    // Box2D puts each new body at the head of its list, so the walk meets the newest tile first.
    // Without this sort neither stack[i] nor back() would mean what the tests below take them to
    // mean.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->mIndex < b->mIndex; });
    return out;
}

// Red markers: plain sprites above the tiles.
int redMarkers(Container* field) {
    // A marker is recognised by its z order of 101 and by not being a physics sprite. Its colour
    // is checked rather than used as a filter, so a marker in another colour fails the test but is
    // still counted.
    int n = 0;
    for (const auto& child : field->getChildren())
        if (!dynamic_cast<GamePhysicsCCSprite*>(child.get()) && child->getZOrder() == 101) {
            EXPECT_EQ(child->getColor(), engine::Color3B(255, 0, 0));
            ++n;
        }
    return n;
}

class PianoTileTest : public harness::ModeFieldTest<PianoTileGameContainer, kMode> {
  protected:
    // Looks the tile up anew on each call and returns null when no tile on the field has that
    // index. tapTile and besideTile use the result unchecked, so the tile must still be on the
    // field when they are called.
    LinePianoTileSprite* tile(int index) {
        for (auto* t : tiles(field))
            if (t->mIndex == index) return t;
        return nullptr;
    }
    // The harness taps in world coordinates while tiles are placed in field coordinates. The
    // conversion matters on wide screens, where the field does not begin at the left edge.
    void tapAt(Vec2 p) { harness::tap(*h, field->convertToWorldSpace(p)); }
    void tapTile(int index) { tapAt(tile(index)->getPosition()); }
    // A point in the row of tile `index` where there is no tile.
    Vec2 besideTile(int index) {
        Vec2 p = tile(index)->getPosition();
        // Steps one column towards the middle, so the point stays inside the four columns: x = 80
        // gives 240, and x = 560 gives 400. A row holds one tile, so the neighbouring column is
        // empty ground.
        p.x = p.x < 320 ? p.x + field->tileWidth() : p.x - field->tileWidth();
        return p;
    }
};

// Checks the layout before any touch: eight tiles, one to a row, with the label on the lowest, and
// then that a second of frames leaves them where they are.
TEST_F(PianoTileTest, TheStackStandsStillWithStartOnTheFirstTile) {
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(h->tipVisible()) << "no prompt: the first tile says what to do";
    EXPECT_FLOAT_EQ(field->tileWidth(), 160);
    EXPECT_FLOAT_EQ(field->tileHeight(), 284);
    const auto stack = tiles(field);
    ASSERT_EQ(stack.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(stack[i]->mIndex, i);
        // Rows are one tile height apart. The first centre at 426 is one and a half tiles up, so a
        // whole empty row lies beneath it; tile 7 stands at 426 + 284 x 7 = 2414.
        EXPECT_FLOAT_EQ(stack[i]->getPositionY(), 426 + 284 * i);
        // Turns a centre back into a column number: x = 80, 240, 400 and 560 give 0, 1, 2 and 3. A
        // tile between two columns would give a fraction and fail the rounding check.
        const float column = (stack[i]->getPositionX() - 80) / 160;
        EXPECT_FLOAT_EQ(column, std::round(column)) << "a tile stands in one of the four columns";
        EXPECT_NEAR(stack[i]->getBoundingBox().size.width, 160, 0.01f);
        EXPECT_NEAR(stack[i]->getBoundingBox().size.height, 284, 0.01f);
    }
    ASSERT_NE(field->getStartLabel(), nullptr);
    EXPECT_EQ(field->getStartLabel()->getString(), "START");
    EXPECT_EQ(field->getStartLabel()->getPosition(), stack[0]->getPosition());
    h->step(60);
    EXPECT_FLOAT_EQ(tile(0)->getPositionY(), 426) << "nothing moves before the first tap";
}

// Relative luminance contrast of two colours (1 to 21).
float contrast(engine::Color3B a, engine::Color3B b) {
    auto lum = [](engine::Color3B c) {
        auto ch = [](int v) {
            const float s = v / 255.0f;
            // Undoes the display curve of one channel, scaled to 0 to 1, because the weights below
            // apply to linear light. Very dark values lie on a straight piece of the curve.
            return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * ch(c.r) + 0.7152f * ch(c.g) + 0.0722f * ch(c.b);
    };
    const float x = lum(a), y = lum(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, and black on white gives 1.05 / 0.05 = 21.
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

TEST_F(PianoTileTest, EveryStyleDealsRandomTileColoursAndAStartLabelThatStandsOutOnItsTile) {
    for (int style : {0, 2, 6, 11}) {
        SCOPED_TRACE(style);
        ASSERT_NE(startWith(KEY_CURRENT_STYLE, style), nullptr);
        // Colours are dealt at random, so one deal could pass by luck. Seven rounds for each of
        // the four styles check 28 deals.
        for (int round = 0; round < 7; ++round) {
            SCOPED_TRACE(round);
            const auto stack = tiles(field);
            ASSERT_EQ(stack.size(), 8u);
            std::vector<engine::Color3B> seen;
            for (auto* t : stack) {
                // A tile may have any of the twelve table colours, whatever the current style is,
                // but in the form getKillerColor gives it.
                bool inTable = false;
                for (int i = 0; i < 12; ++i)
                    inTable |= t->getColor() == getKillerColor(getStyleTableColor(i));
                EXPECT_TRUE(inTable);
                if (std::find(seen.begin(), seen.end(), t->getColor()) == seen.end())
                    seen.push_back(t->getColor());
            }
            // Eight tiles may well share colours, so the test asks for three different ones and
            // not for eight.
            EXPECT_GE(seen.size(), 3u) << "each tile draws its own colour";
            engine::Label* label = field->getStartLabel();
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->isVisible());
            EXPECT_EQ(label->getParent(), field);
            EXPECT_GE(contrast(label->getColor(), stack[0]->getColor()), 3.0f);
            // A miss is the quickest way to end the round. The second of frames after it comes
            // before the retry, which deals the stack that the next round reads.
            tapAt(besideTile(0));
            ASSERT_TRUE(field->isGameOver());
            h->step(60);
            h->retry();
        }
    }
}

// Each case begins a fresh game and makes a single tap, so the first touch has to start the game
// and also be judged as a hit, an ignored tap or a miss.
TEST_F(PianoTileTest, TheFirstTapStartsTheStackAndCountsLikeAnyOther) {
    struct Case {
        const char* what;
        int tapped;  // the tile tapped, or -1 for the ground beside the first tile
        int score;
        bool over;
    };
    const Case cases[] = {
        {"the START tile", 0, 1, false},
        {"a tile further up", 1, 0, false},
        {"empty ground", -1, 0, true},
    };
    // A tile above the next one is no mistake: it starts the slide and scores nothing. Only empty
    // ground ends the game, and it leaves one red marker.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(start(), nullptr);
        if (c.tapped >= 0)
            tapTile(c.tapped);
        else
            tapAt(besideTile(0));
        // Holds for the miss as well: the tap that loses the game has still started it.
        EXPECT_TRUE(field->isPlaying());
        EXPECT_EQ(field->getStartLabel(), nullptr) << "the label goes at the first tap";
        EXPECT_EQ(h->score(), c.score);
        EXPECT_EQ(field->isGameOver(), c.over);
        EXPECT_EQ(redMarkers(field), c.over ? 1 : 0);
        EXPECT_EQ(engine::Audio::getInstance().lastRequest(),
                  c.over ? "effect:sound/piano_error.mp3" : "effect:sound/piano_tap.mp3");
        if (!c.over) {
            // No step is called in this test, so the movement comes from the frames that the tap
            // itself runs.
            EXPECT_LT(tile(0)->getPositionY(), 426) << "the stack slides";
        }
    }
}

TEST_F(PianoTileTest, TilesAreTappedInOrderOnly) {
    ASSERT_NE(start(), nullptr);
    tapTile(0);
    EXPECT_TRUE(tile(0)->mTapped);
    EXPECT_EQ(tile(0)->getColor(), engine::Color3B(0, 0, 0));
    // Tile 1 is the next one here, so both taps are out of order. They must leave the score and
    // the next index alone without counting as misses.
    for (int again : {0, 2}) {  // an already tapped tile, then one above the next
        tapTile(again);
        EXPECT_EQ(h->score(), 1);
        EXPECT_EQ(field->getNextIndex(), 1);
        EXPECT_FALSE(field->isGameOver());
    }
    tapTile(1);
    tapTile(2);
    EXPECT_EQ(h->score(), 3);
    // The listener holds one entry for each hit. Five taps were made but only three were hits, so
    // this also shows that the two refused taps reported nothing.
    EXPECT_EQ(h->listener().heights(), std::vector<int>({32, 32, 32}));
}

TEST_F(PianoTileTest, ATapOnTheEdgeOfTwoTilesCountsForTheOneToTap) {
    ASSERT_NE(start(), nullptr);
    tapTile(0);
    // Tile 1 and tile 2 share an edge at the top of tile 1 when they stand in one column; otherwise the
    // edge point lies on tile 1 alone. Either way the tap is tile 1's.
    LinePianoTileSprite* one = tile(1);
    // The edge lies half a tile, 142 points, above the centre of tile 1.
    const Vec2 edge{one->getPositionX(), one->getPositionY() + field->tileHeight() / 2};
    // Puts tile 2 directly on top of tile 1 whatever columns were dealt, so the tapped point
    // really is shared by both.
    tile(2)->setPositionFromSprite({one->getPositionX(), one->getPositionY() + field->tileHeight()});
    tapAt(edge);
    // If the tap had gone to tile 2 it would have been out of order, and the next index would have
    // stayed at 1.
    EXPECT_EQ(field->getNextIndex(), 2);
    EXPECT_EQ(h->score(), 2);
}

TEST_F(PianoTileTest, AMissMarksTheColumnTouched) {
    // One point for each column. 479 is chosen close to a border: the fourth column begins at 480,
    // so this touch still belongs to the third.
    for (float x : {10.0f, 170.0f, 479.0f, 630.0f}) {
        SCOPED_TRACE(x);
        ASSERT_NE(start(), nullptr);
        tapTile(0);
        // A point of the row below the next tile is empty ground.
        const Vec2 miss{x, tile(1)->getPositionY() - field->tileHeight()};
        // Tile 0 stands in this row. When its column holds the point, the tap would land on a tile
        // and not on ground, so that case is passed over.
        if (tile(0)->getBoundingBox().containsPoint(miss)) continue;
        tapAt(miss);
        ASSERT_TRUE(field->isGameOver());
        ASSERT_EQ(redMarkers(field), 1);
        for (const auto& child : field->getChildren())
            if (!dynamic_cast<GamePhysicsCCSprite*>(child.get()) && child->getZOrder() == 101) {
                // The cast drops the fraction to get the column: 479 / 160 is 2.99, which becomes
                // 2, and the marker stands at 80 + 320 = 400, the column's centre and not the
                // touched x.
                EXPECT_FLOAT_EQ(child->getPositionX(), 80 + 160 * int(x / 160));
                EXPECT_FLOAT_EQ(child->getPositionY(), miss.y);
            }
    }
}

// Hits one tile, lets the next one slide out untouched, and then follows the end of the game
// through to the posted score and the stored record.
TEST_F(PianoTileTest, AnUntappedTileEndsTheGameWhenItHasLeftTheScreen) {
    ASSERT_NE(start(harness::Hosting::Scene), nullptr);
    tapTile(0);
    LinePianoTileSprite* lost = tile(1);
    float before = lost->getPositionY();
    // The limit of -1000 ends the loop if the tile is never counted as lost, so a failure shows up
    // in the assertion below and not as a hang.
    while (!field->isGameOver() && before > -1000) {
        // Read ahead of the step, so that after the loop this is the height one frame before the
        // end, while the tile itself gives the height in the losing frame.
        before = lost->getPositionY();
        h->step();
    }
    ASSERT_TRUE(field->isGameOver());
    // At -142, minus half the tile height, the top edge of the tile is exactly at 0. The tile is
    // lost only when it is below that.
    EXPECT_GE(before, -142) << "still partly on screen the frame before";
    EXPECT_LT(lost->getPositionY(), -142);
    EXPECT_EQ(redMarkers(field), 0);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    // The lost tile is still on the field after the end, so it can be looked up and tapped here.
    tapTile(1);
    EXPECT_EQ(h->listener().count("onGameOver"), 1) << "touches are refused after the end";
    ASSERT_EQ(h->host().count("postScore"), 1);
    EXPECT_EQ(h->host().last("postScore")->text(0), "com.qmv.games.pathlumen.pianotilemode.highscores");
    EXPECT_EQ(h->storedInt("KEY_PIANOTILE_HIGH_SCORED"), 1);
}

TEST_F(PianoTileTest, TheFrameThatLosesATileStillMovesTheStackAndRefills) {
    ASSERT_NE(start(), nullptr);
    tapTile(0);
    LinePianoTileSprite* lost = tile(1);
    while (lost->getPositionY() - 13.032f >= -142) h->step();  // it leaves in the next frame
    ASSERT_FALSE(field->isGameOver());
    LinePianoTileSprite* newest = tiles(field).back();
    // One frame later it stands at 1140 - 13.032 = 1126.968, under the refill line. The loss and
    // the refill therefore fall in the same step.
    newest->setPositionY(1140);  // ... and the newest tile comes below 1136 in the same frame
    // Holds the tiles as well as their heights, so that one which the step takes off the field can
    // still be read afterwards.
    std::vector<std::pair<engine::Ptr<LinePianoTileSprite>, float>> was;
    for (auto* t : tiles(field)) was.emplace_back(t, t->getPositionY());
    h->step();
    ASSERT_TRUE(field->isGameOver());
    for (auto& [t, y] : was) EXPECT_NEAR(y - t->getPositionY(), 13.032f, 0.001f) << "tile " << t->mIndex;
    EXPECT_EQ(tiles(field).back()->mIndex, newest->mIndex + 1) << "the losing frame still refills";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

// Every tile stands wholly on the design field a screen shows, and a tap on it lands on it.
TEST_F(PianoTileTest, OnEveryScreenShapeTheColumnsStandInViewAndTakeTheirTaps) {
    for (auto [w, ht] : {std::pair{640, 1136}, std::pair{1536, 2048}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(ht));
        harness::Options options;
        options.hosting = harness::Hosting::Scene;
        options.frameWidth = w;
        options.frameHeight = ht;
        ASSERT_NE(start(options), nullptr);
        const float visible = engine::Director::getInstance().getVisibleSize().width;
        // The 640 point field stands in the middle of the visible width. A width of 852 would give
        // a margin of 106 and columns from 106 to 746; a width of 640 gives no margin, and the tap
        // beside the columns is left out.
        const float left = (visible - 640) / 2, right = left + 640;
        for (auto* t : tiles(field)) {
            const engine::Rect box = t->getBoundingBox();
            // The box is in field coordinates and the limits are in world coordinates, so both
            // corners are converted before they are compared.
            const Vec2 low = field->convertToWorldSpace(box.origin);
            const Vec2 high = field->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
            EXPECT_GE(low.x, left - 0.01f) << "tile " << t->mIndex;
            EXPECT_LE(high.x, right + 0.01f) << "tile " << t->mIndex;
        }
        // The margin beside the columns is neither a tile nor ground.
        if (left > 1) {
            // The tap is level with tile 0, where a touch on empty ground inside the columns would
            // end the game.
            harness::tap(*h, {left / 2, field->convertToWorldSpace(tile(0)->getPosition()).y});
            EXPECT_FALSE(field->isGameOver());
            EXPECT_EQ(field->getNextIndex(), 0);
        }
        for (int i = 0; i < 4; ++i) tapTile(i);
        EXPECT_FALSE(field->isGameOver());
        EXPECT_EQ(field->getNextIndex(), 4);
    }
}

TEST_F(PianoTileTest, TheStackSlidesByItsSpeedAndRefillsOneTileAboveTheNewestBelow1136) {
    ASSERT_NE(start(), nullptr);
    tapTile(0);  // one hit: 60 x (13 + 0.032) points a second
    LinePianoTileSprite* watched = tile(3);
    float y = watched->getPositionY();
    h->step();
    EXPECT_NEAR(y - watched->getPositionY(), 13.032f, 0.001f);
    size_t count = tiles(field).size();
    for (int f = 0; f < 120 && !field->isGameOver(); ++f) {
        // Read before the step. Without a refill the newest tile can only slide down, so a higher
        // newest tile afterwards must be a new one.
        const float newestBefore = tiles(field).back()->getPositionY();
        h->step();
        const auto now = tiles(field);
        // The count alone is not enough: when one tile leaves in the same frame as another
        // arrives, it stays the same. The height of the newest tile catches that case.
        if (now.size() > count || now.back()->getPositionY() > newestBefore) {
            EXPECT_LT(newestBefore - 13.032f, 1136) << "a tile comes only once the newest is below 1136";
            EXPECT_NEAR(now.back()->getPositionY(), now[now.size() - 2]->getPositionY() + 284, 0.01f);
            EXPECT_EQ(now.back()->mIndex, now[now.size() - 2]->mIndex + 1);
        } else {
            // No tile came, so the newest one must still be at or above the refill line.
            EXPECT_GE(now.back()->getPositionY(), 1136);
        }
        count = now.size();
        for (auto* t : now) EXPECT_GE(t->getPositionY(), -142) << "a tapped tile that left is gone";
        // A row takes about 21 frames to pass at 13 points a frame, so a hit every ten frames
        // keeps ahead of the slide and no tile is lost. The check on nextTile() keeps tapTile from
        // being given an index that has no tile.
        if (f % 10 == 0 && field->nextTile()) tapTile(field->getNextIndex());
    }
    EXPECT_FALSE(field->isGameOver());
}

// The speed is 60 x (13 + 0.032 x hits), cut off at 1800. 100 hits give 60 x 16.2 = 972, 531 give
// 1799.52, and 532 would give 1801.44 and are the first to meet the limit.
TEST_F(PianoTileTest, TheSpeedGrowsWithEveryHitUpTo1800) {
    struct Case {
        float hits, speed;
    };
    for (const Case& c :
         {Case{0, 780}, Case{100, 972}, Case{531, 1799.52f}, Case{532, 1800}, Case{5000, 1800}})
        EXPECT_NEAR(PianoTileGameContainer::speedForHits(c.hits), c.speed, 0.01f) << c.hits;
}

}  // namespace
