#include "lines/TrackContainer.h"

#include <vector>

#include "playfield/GamePhysicsCCSprite.h"

using engine::Ptr;
using engine::Vec2;

const ElementsType TrackContainer::kStillKinds[kStillKindCount] = {0,  3,  5,  7,  9,  57, 58, 13, 20, 28, 29,
                                                                   30, 31, 32, 33, 36, 37, 39, 41, 42, 43, 44,
                                                                   45, 46, 47, 48, 49, 50, 51, 52, 53, 54};

void TrackContainer::buildTrackAhead() {
    if (!createRandomLine()) return;
    while (newestLine<LineBase>()->getPostionY() < kBuildAheadY)
        if (!createRandomLine()) break;
}

void TrackContainer::placeBall(GamePhysicsCCSprite* ball) {
    ball->setPositionAndRotationFromSprite(ball->getPosition(), ball->getRotation());
}

float TrackContainer::scrollTrack(float dt, float speed) {
    if (!mWorld) return 0;
    const float step = speed * dt;

    std::vector<Ptr<GamePhysicsCCSprite>> passed;
    for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
        auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(body));
        if (!sprite) continue;
        const int tag = sprite->getTag();
        if (tag == kTagContainerBg) {
            sprite->setPositionAndRotationFromSprite(sprite->getPosition(), sprite->getRotation());
        } else if (tag == kTagBall) {
            placeBall(sprite);
        } else {
            sprite->setPositionAndRotationFromSprite(sprite->getPosition() - Vec2(0, step),
                                                     sprite->getRotation());
            if (sprite->getPositionY() < -sprite->getContentSize().height) passed.emplace_back(sprite);
        }
    }

    mWorld->Step(dt, 8, 8);

    if (!mGameOver)
        if (GamePhysicsCCSprite* ball = findBallContact()) showGameOver(ball);

    if (mListener) {
        mListener->onUpdateHeight(static_cast<int>(step));
        mDistance += step;
    }

    for (auto& sprite : passed) sprite->destroyBrick();

    LineBase* newest = newestLine<LineBase>();
    if (newest && newest->getPostionY() < kBuildAheadY) createRandomLine();
    return step;
}
