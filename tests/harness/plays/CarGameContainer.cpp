// SPDX-License-Identifier: MIT
// 2CARS: wait out the countdown; never switch lanes, so a square in a car's lane or a circle in the other
// lane ends the run.
#include "modes/CarGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {
// A road holds a car and two or three objects: walking it is a handful of pointer hops. Squares become
// harmless and every circle comes down the car's lane, so the cars collect them all.
void keepRoadsAlive(Container* field) {
    auto* cars = dynamic_cast<CarGameContainer*>(field);
    for (int side = 0; cars && side < 2; ++side) {
        RoadContainer* road = cars->getRoad(side);
        if (!road || !road->getWorld() || !road->getCar()) continue;
        const float carX = road->getCar()->getPositionX();
        for (b2Body* b = road->getWorld()->GetBodyList(); b; b = b->GetNext()) {
            auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b));
            if (!sprite) continue;
            if (sprite->getTag() == kTagSquare) harness::ghost(b);
            if (sprite->getTag() == kTagCircle && sprite->getPositionX() != carX)
                sprite->setPositionFromSprite({carX, sprite->getPositionY()});
        }
    }
}
}  // namespace

OS_MODE_PLAY(10) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.85f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 20 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        auto* cars = dynamic_cast<CarGameContainer*>(field);
        for (int side = 0; cars && side < 2; ++side)
            if (RoadContainer* road = cars->getRoad(side)) road->setTotal(top ? 40000.0f : 0.0f);
    };
    play.keepAlive = keepRoadsAlive;
    return play;
}
