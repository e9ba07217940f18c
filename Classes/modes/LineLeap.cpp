// SPDX-License-Identifier: MIT
#include "modes/LineLeap.h"

#include <vector>

#include "base/StyleColors.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

Ptr<LineLeap> LineLeap::createLine(engine::Node* parent, b2World* world, Vec2 position, int direction,
                                   bool empty) {
    Ptr<LineLeap> line(new LineLeap());
    if (!world || !line->initLine(parent, world, position, direction, empty)) return nullptr;
    return line;
}

bool LineLeap::initLine(engine::Node* parent, b2World* world, Vec2 position, int direction, bool empty) {
    if (!parent || !world) return false;
    mWorld = world;
    mParent = parent;
    mPosition = position;
    mLine = GamePhysicsCCSprite::createWithType(position, "leap_2.png", "leap_2");
    if (!mLine) return false;
    mLine->addBodyToWorld(world);
    mLine->setTag(kTagLine);
    parent->addChild(mLine, 0);
    // An empty line keeps speed 0 and the default direction, so a ball standing on it is not
    // carried sideways.
    if (!empty) {
        mDirection = direction;
        // 2.0 to 2.9, which the playfield's slide turns into 120 to 174 points per second. Set
        // before the balls are made, as createBall copies it.
        mSpeed = 2 + getRandomCount(10) / 10.0f;
        const int n = 3 + getRandomCount(3);
        for (int i = 0; i < n; ++i) {
            int slot = getRandomCount(kSlots);
            if (mBalls[slot]) {
                // A taken slot is swapped for a random free one, so balls never share a place. At
                // most four of the nine are taken here, so the list cannot be empty.
                std::vector<int> free;
                for (int s = 0; s < kSlots; ++s)
                    if (!mBalls[s]) free.push_back(s);
                slot = free[getRandomCount(static_cast<int>(free.size()))];
            }
            // Stays null if the ball cannot be made; the line then simply has one fewer.
            mBalls[slot] = createBall({slotX(slot), position.y});
        }
    }
    // The line is stood on; its balls end the run.
    mLine->setColor(getCurrentStyleColor());
    const engine::Color3B killer = getCurrentKillerColor();
    for (auto& ball : mBalls)
        if (ball) ball->setColor(killer);
    return true;
}

// Needs mWorld, mParent, speed and direction already set. The caller stores the result in a slot.
Ptr<GamePhysicsCCSprite> LineLeap::createBall(Vec2 position) {
    auto ball = GamePhysicsCCSprite::createWithType(position, "leap_1.png", "leap_1");
    if (!ball) return nullptr;
    ball->addBodyToWorld(mWorld);
    ball->mSpeed = mSpeed;
    ball->mDirection = mDirection;
    mParent->addChild(ball, 0);
    return ball;
}

int LineLeap::ballCount() const {
    int n = 0;
    // Slots are never cleared, so a ball that has left the playfield still counts.
    for (const auto& ball : mBalls) n += ball ? 1 : 0;
    return n;
}
