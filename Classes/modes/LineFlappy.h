// SPDX-License-Identifier: MIT
#pragma once
// The obstacles the flying ball must pass: a pair of pipes (107), a pair of long pipes that slide up or
// down (108), a column of three blocks (109), a turning wheel between two walls (110), and the sliding
// walls of pads (111 left, 112 right) that BOUNCE flies between. Every part carries the kind in mKind;
// sliding parts carry their speed and direction.
#include "lines/LineBase.h"

class LineFlappy : public LineBase {
  public:
    enum Kind : ElementsType {
        kPipes = 107,
        kSlidingPipes = 108,
        kBlocks = 109,
        kWheel = 110,
        kLeftPads = 111,
        kRightPads = 112,
    };
    static constexpr float kPipeOpening = 240;
    static constexpr float kSlidingOpening = 284;  // sliding pipes and pads
    static constexpr float kLongPipeHeight = 852;
    static constexpr float kBlockGap = 228;
    static constexpr float kWallHeight = 378;  // the walls above and below the wheel

    // Null without a world, for a kind it does not build, or when a picture is missing.
    static engine::Ptr<LineFlappy> createLine(engine::Node* parent, ElementsType kind, b2World* world,
                                              engine::Vec2 point);
    bool initLine(engine::Node* parent, ElementsType kind, b2World* world, engine::Vec2 point) override;
    // Half the wheel's height for the wheel; half the main part's width for every other kind.
    float getContentHeight() override;

    // Slides a sliding part (long pipe or pad) by its own speed over `dt`, wrapping it round so the
    // pair shows part, opening, part, opening without end. False for a part that does not slide.
    static bool slide(GamePhysicsCCSprite* part, float dt, float dx = 0);

  protected:
    friend class LineBase;
    LineFlappy() = default;

  private:
    // Puts `part` at `at`, gives it its body (from its outline, or a box of its drawn size) and adds it.
    void place(GamePhysicsCCSprite* part, engine::Vec2 at, bool boxBody);
    bool buildPair(const char* name, float low, float high, float dx, bool boxBody, float scaleTo);
};
