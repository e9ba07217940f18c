// SPDX-License-Identifier: MIT
#include "modes/BVBGameContainer.h"

#include <algorithm>
#include <cmath>

#include "base/AudioManager.h"
#include "base/GameTexts.h"
#include "base/StyleColors.h"
#include "engine/particles.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
// Runs a climb in which a chain of balls is spent on numbered blocks. tick turns the speed factor
// into a step and passes it to walkFrame; movePiece places the head, walls and row pieces,
// headMeetsBlock merely notes blocks in mHits, and afterContacts settles food, lost balls, the
// chain's shape and the scroll. A speed factor of 0 means the climb is held. The head is the first
// ball of mChain, and mHead points to it or is null once the run is lost.
constexpr int kTagChainBall = kTagBall;
constexpr float kHeadX = 320;
constexpr float kRowPitch = 125;
constexpr float kCountLabel = 30;  // points
const engine::Color3B kChainColour(173, 203, 33);
}  // namespace

BVBGameContainer::BVBGameContainer() {
    // The head stops under a block; the walls, dividers and food never end the run.
    clearMeetings();
    onMeeting(kTagChainBall, kBVBBlock,
              [this](engine::Node* a, engine::Node* b) { return headMeetsBlock(a, b); });
}

bool BVBGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- layout -------------------------------------------------------------------------------------------

void BVBGameContainer::layOut() {
    // The stage is made once and reused by later games, so its position and the run's state are
    // reset here.
    if (!mStage) {
        mStage = engine::Node::create();
        addChild(mStage, 0);
    }
    mStage->setPosition({0, 0});
    mTouching = false;
    // Five balls are the head plus the four added below. The label shows the balls behind the
    // head, so it starts at 4.
    mBallCount = 5;
    mSpeedFactor = mNormalSpeedFactor = 5.5f;
    mScroll = 0;
    mLastHit = {};
    mProgress = 0;
    mContinuousCount = 0;  // each game deals its rows afresh
    mLines.clear();
    mChain.clear();
    if (mWorld) mWorld->SetGravity(b2Vec2(0, 0));

    mHead = makeBall({kHeadX, kHeadRise});
    if (!mHead) return;
    mHead->mIsHead = true;
    setCollides(mHead, true);
    addBallT2Last(4);
    updateBallCount(4);

    for (int i = 0; i < 4; ++i)
        if (auto row = LineBVB::createLine(mStage.get(), kRowFood, mWorld, {320, 1198.5f + kRowPitch * i},
                                           false, mBallCount))
            mLines.emplace_back(row.get());
    // This is the fifth slot of the same grid: 1198.5 + 4 * 125 = 1698.5.
    if (auto row = LineBVB::createLine(mStage.get(), kRowFull, mWorld, {320, 1698.5f}, true, mBallCount))
        mLines.emplace_back(row.get());

    // An unseen sprite carries the side walls; its tag makes movePiece lift it by the same step as
    // the view.
    if (auto walls = GameBVBCCSprite::createWithType({0, 0}, "ball.png", "ball_normal")) {
        walls->setAnchorPoint({0, 0});
        walls->setVisible(false);
        walls->setTag(kTagContainerBg);
        walls->addSideWallsToWorld(mWorld, getContentSize().width, getContentSize().height);
        mStage->addChild(walls);
    }
}

void BVBGameContainer::onTeardown() {
    mChain.clear();
    mHits.clear();
    mHead = nullptr;
    if (!mStage) return;
    // The bursts; every bodied piece goes with its body right after.
    std::vector<Ptr<engine::Node>> bursts;
    // Bursts are gathered first and removed afterwards, because removing a child while walking the
    // child list would upset the loop.
    for (const auto& child : mStage->getChildren())
        if (dynamic_cast<engine::ParticleSystem*>(child.get())) bursts.push_back(child);
    for (auto& burst : bursts) burst->removeFromParent(true);
}

GameBVBCCSprite* BVBGameContainer::makeBall(Vec2 position) {
    Ptr<GameBVBCCSprite> ball = GameBVBCCSprite::createWithType(position, getBallName(), "ball_normal");
    if (!ball) return nullptr;
    ball->addBodyToWorld(mWorld);
    if (b2Body* body = ball->getBody()) body->SetType(b2_dynamicBody);
    ball->setTag(kTagChainBall);
    // A picture of any height ends up kBallHeight high: one of 80 gets scale 0.5. A height of zero
    // is left alone, as it would be a divisor.
    if (ball->getContentSize().height > 0) ball->setScale(kBallHeight / ball->getContentSize().height);
    setBallColor(ball.get(), kChainColour);
    setCollides(ball.get(), false);
    mStage->addChild(ball, 101);
    // New balls join at the tail, so the first ball made in a game becomes the head.
    mChain.push_back(ball);
    return ball.get();
}

void BVBGameContainer::setCollides(GameBVBCCSprite* ball, bool collides) {
    // Only the head meets blocks, dividers and walls; the balls behind it follow it and nothing else.
    if (!ball || !ball->getBody()) return;
    for (b2Fixture* f = ball->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = collides ? 0x0001 : 0;
        filter.maskBits = collides ? 0xFFFF : 0;
        f->SetFilterData(filter);
    }
    // A ball that meets nothing and has no speed is left out of the solver (asleep: the world never wakes
    // it), so a long chain costs no island a ball; its place in the broad phase, and so the order in
    // which the head's contacts are found, stays as it was.
    ball->getBody()->SetAwake(collides);
}

void BVBGameContainer::addBallT2Last(int count) {
    // New balls start exactly on the tail. They stay stacked until the ball ahead is more than
    // kLink away, and afterContacts then draws them out one after another.
    for (int i = 0; i < count && !mChain.empty(); ++i) makeBall(mChain.back()->getPosition());
}

void BVBGameContainer::updateBallCount(int count) {
    engine::Label* label = mHead ? mHead->countLabel(kCountLabel) : nullptr;
    if (!label) return;
    const engine::Size size = mHead->getContentSize();
    // The gap above the head is 30 * 0.5 + 4 = 19 points. Dividing by the head's scale keeps it so
    // on screen: at scale 0.5 it is 38 of the head's own units.
    const float k = mHead->getScale() > 0 ? 1 / mHead->getScale() : 1;
    label->setPosition({size.width / 2, size.height + (kCountLabel * 0.5f + 4) * k});
    label->setString(std::to_string(count));
}

engine::Ref* BVBGameContainer::createRandomLine() {
    auto* newest = newestLine<LineBVB>();
    const ElementsType t = newest ? newest->getType() : 0;
    const float y = newest ? newest->getPostionY() + newest->getContentHeight() : 1136;
    ElementsType next;
    // After a row with blocks, one draw in four gives a tall row, one gives dividers and two give
    // food, so two such rows never follow each other directly.
    if (t == kRowFull || t == kRowBlocks) {
        const int r = getRandomCount(4);
        next = r == 1 ? kRowTall : r == 3 ? kRowDividers : kRowFood;
    } else if (t == kRowDividers || t == kRowTall) {
        const int r = getRandomCount(5);
        next = r == 0 ? kRowFull : r == 3 ? kRowBlocks : kRowFood;
    } else {
        static constexpr ElementsType kPick[7] = {kRowTall, kRowBlocks, kRowDividers, kRowFull,
                                                  kRowFood, kRowTall,   kRowFood};
        next = kPick[getRandomCount(7)];
    }
    // A full row comes at the latest three rows after the last blocks, and never right after a thin one.
    if (t != kRowDividers && t != kRowTall && t != kRowFood) {
        // The counter tells how many rows without blocks lie behind the newest one. After a full
        // row come, say, food (0), food (1) and food (2); the next call reaches 3 and forces a
        // full row. A full row drawn earlier is kept only at count 2 and becomes food at count 1.
        mContinuousCount = 0;
    } else if (++mContinuousCount > 2) {
        mContinuousCount = 0;
        next = kRowFull;
    } else if (next == kRowFull && mContinuousCount != 2) {
        next = kRowFood;
    }
    Ptr<LineBVB> row = LineBVB::createLine(mStage.get(), next, mWorld, {320, y}, false, mBallCount);
    if (!row) return nullptr;
    // Only the newest row is kept here, since the next row needs just its type and top edge. If
    // creation failed above, the old row stays and a later call can try again.
    mLines.clear();
    mLines.emplace_back(row.get());
    return row.get();
}

// ---- the finger -----------------------------------------------------------------------------------------

bool BVBGameContainer::touchBegan(engine::Touch* touch) {
    // While one finger steers, mTouching turns a second one away.
    if (isAnyAncestorHidden() || isGameOver() || mTouching) return false;
    if (!isPlaying()) reportTip(false, "");
    if (!beginPlay()) return false;
    mTouching = true;
    // Touches are measured in the container's space, not the stage's, so the scroll adds nothing
    // to the sideways movement.
    mLastTouch = convertToNodeSpace(touch->getLocation());
    return true;
}

void BVBGameContainer::touchMoved(engine::Touch* touch) {
    if (isGameOver() || !mHead || !mHead->getBody()) return;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    const float dx = p.x - mLastTouch.x;
    // The points moved since the last event become the speed in metres per second: 10 points give
    // 10. Moves of 1.5 points or less count as a resting finger and stop the head.
    mHead->getBody()->SetLinearVelocity(std::fabs(dx) > 1.5f ? b2Vec2(dx, 0) : b2Vec2(0, 0));
    mHead->getBody()->SetAwake(true);
    mLastTouch = p;
}

void BVBGameContainer::touchEnded(engine::Touch*) {
    if (isGameOver() || !mHead || !mTouching) return;
    if (mHead->getBody()) mHead->getBody()->SetLinearVelocity(b2Vec2(0, 0));
    mTouching = false;
}

// ---- one frame ------------------------------------------------------------------------------------------

void BVBGameContainer::updateNormalSpeed() {
    // The bounds are strict at the bottom: a progress of exactly 300 leaves the pace as it was,
    // while 500 and 1000 already bring the next one.
    if (mProgress > 300 && mProgress < 500)
        mNormalSpeedFactor = 6.0f;
    else if (mProgress >= 500 && mProgress < 1000)
        mNormalSpeedFactor = 6.5f;
    else if (mProgress >= 1000)
        mNormalSpeedFactor = 7.0f;
    // A held climb stays at 0; writing the new pace here would push the head through the block.
    if (mSpeedFactor > 0) mSpeedFactor = mNormalSpeedFactor;
}

void BVBGameContainer::tick(float dt) {
    if (!mWorld || !mHead) return;
    updateNormalSpeed();
    // The factor is points per frame at 60 frames a second, so 5.5 means 330 points per second.
    // The step is fixed before the contacts are handled, so a stop or restart takes effect in the
    // next frame.
    walkFrame(dt, mSpeedFactor * 60 * dt);
}

void BVBGameContainer::movePiece(GamePhysicsCCSprite* sprite, float, float step) {
    if (sprite->getTag() == kTagContainerBg) {
        // The walls climb with the view.
        sprite->setPositionFromSprite(sprite->getPosition() + Vec2(0, step));
    } else if (sprite == mHead) {
        const float rise = mScroll + kHeadRise;
        // Sideways the head goes where the physics took its body; its height comes from the scroll
        // alone.
        const float x = sprite->getBody()->GetPosition().x * PTM_RATIO;
        // While held, a new head starts lower in the chain and closes a quarter of the gap per
        // frame: 40 points below becomes 30, then 22.5.
        const float y = mSpeedFactor <= 0 ? 0.75f * sprite->getPositionY() + 0.25f * rise : rise;
        sprite->setPositionFromSprite({x, y});
    } else if (sprite->getTag() != kTagChainBall && dynamic_cast<LineBVBSprite*>(sprite)) {
        followSprite(sprite);
    }
    // The balls behind the head are pulled along after the contacts.
}

// The head rides 450 above the view's bottom, so a piece 568 below it is 118 points out of view.
bool BVBGameContainer::hasLeftField(const GamePhysicsCCSprite* sprite) const {
    // A chain ball's tag is no row piece's, and the tag is cheaper to read than the type.
    return mHead && sprite->getTag() != kTagChainBall && dynamic_cast<const LineBVBSprite*>(sprite) &&
           sprite->getPositionY() < mHead->getPositionY() - 568;
}

Container::Meet BVBGameContainer::headMeetsBlock(engine::Node* head, engine::Node* other) {
    auto* block = dynamic_cast<LineBVBSprite*>(other);
    if (head != mHead || !block || !block->isVisible()) return Meet::Next;
    // Met from below, not from the side.
    const engine::Rect headBox = mHead->getBoundingBox();
    const float headHalfW = headBox.size.width / 2, headHalfH = headBox.size.height / 2;
    const Vec2 at = mHead->getPosition();
    const float halfW = block->getBoundingBox().size.width / 2;
    const Vec2 b = block->getPosition();
    // The block must overlap the head's width and have its centre above the head's top. One block
    // can report several contacts in a frame, so duplicates are dropped; otherwise it would cost
    // several balls.
    if (at.x + headHalfW > b.x - halfW && at.x - headHalfW < b.x + halfW && b.y > at.y + headHalfH &&
        std::none_of(mHits.begin(), mHits.end(), [block](const auto& h) { return h.get() == block; }))
        mHits.emplace_back(block);
    return Meet::Next;
}

void BVBGameContainer::afterContacts(float step) {
    const float headHalfW = mHead->getBoundingBox().size.width / 2;
    const Vec2 head = mHead->getPosition();
    // Food within reach of the head.
    std::vector<Ptr<LineBVBSprite>> eaten;
    // Eaten food is retagged at once so it cannot count twice, and is removed only after the walk
    // over the pieces has ended.
    eachPiece([&](GamePhysicsCCSprite* piece) {
        if (piece->getTag() != kBVBFood) return;
        auto* food = dynamic_cast<LineBVBSprite*>(piece);
        if (!food) return;
        const engine::Rect box = food->getBoundingBox();
        const Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        // Both are treated as circles: with half-widths of 20 and 15, food is eaten when the
        // centres are less than 35 apart.
        if ((centre - head).length() < headHalfW + box.size.width / 2) {
            food->setTag(kBVBEaten);
            eaten.emplace_back(food);
        }
    });

    std::vector<Ptr<LineBVBSprite>> hits;
    // The swap empties mHits for the next frame.
    hits.swap(mHits);
    // Losing contact does not end the hold, since a new head needs a few frames to rise to the
    // block. The climb resumes once the head clears a span of 125 around the last hit: for a hit
    // at x 200 and a half-width of 20, below 117.5 or above 282.5.
    if (!hits.empty()) {
        mSpeedFactor = 0;
    } else if (mLastHit.x > 0 &&
               (mLastHit.x - 62.5f > head.x + headHalfW || head.x - headHalfW > mLastHit.x + 62.5f)) {
        mSpeedFactor = mNormalSpeedFactor;
    }

    // Food is settled before blocks, so balls gained in this frame can already pay for a hit.
    for (auto& food : eaten) {
        const int v = food->getValue();
        mBallCount += v;
        updateBallCount(mBallCount - 1);
        addBallT2Last(v);
        AudioManager::playEffect("sound/coin.mp3");
        removePiece(food.get());
    }

    for (auto& block : hits) {
        mLastHit = block->getPosition();
        if (mChain.empty()) break;
        // The local reference keeps the ball alive after it leaves the chain, as it is still read
        // and destroyed below.
        Ptr<GameBVBCCSprite> old = mChain.front();
        mChain.erase(mChain.begin());
        const float oldX = old->getPositionX();
        old->destroyBrick();
        mHead = nullptr;
        --mBallCount;
        reportScore(32);
        mProgress += 1;
        // With no ball left there is no head, so the function returns before the chain and scroll
        // code. The block keeps its number.
        if (mChain.empty()) {
            showGameOver(nullptr);
            return;
        }
        mHead = mChain.front().get();
        mHead->mIsHead = true;
        setCollides(mHead, true);
        // The successor takes over the lost ball's column, so steering goes on from the same
        // place, but keeps its own height.
        mHead->setPositionFromSprite({oldX, mHead->getPositionY()});
        updateBallCount(mBallCount - 1);
        const int value = block->getValue();
        block->setScore(value - 1);
        contactEffect();
        // A block at 1 has just been paid off. Clearing mLastHit also ends the wait for the head
        // to move aside.
        if (value <= 1) {
            removePiece(block.get());
            mSpeedFactor = mNormalSpeedFactor;
            mLastHit = {};
        }
    }

    // Going from head to tail lets each ball follow one that has already moved.
    for (size_t i = 1; i < mChain.size(); ++i) {
        GameBVBCCSprite* ball = mChain[i].get();
        const Vec2 ahead = mChain[i - 1]->getPosition();
        const Vec2 d = ahead - ball->getPosition();
        const float len = d.length();
        Vec2 p = ball->getPosition();
        // Only the excess over kLink is closed: at 50 apart the ball moves a fifth of the way, 10
        // points. The test also keeps stacked balls, at distance 0, out of the division.
        if (len > kLink) p = p + d * ((len - kLink) / len);
        ball->setPositionFromSprite(p);
    }
    mScroll += step;
    mStage->setPosition({0, -mScroll});
}

void BVBGameContainer::refill() {
    if (isGameOver() || !mHead) return;  // the last ball is gone: the field stays as it ended
    // At most one row is added per call, whenever the newest starts less than 1136 above the head.
    if (auto* newest = newestLine<LineBVB>(); !newest || newest->getPostionY() - mHead->getPositionY() < 1136)
        createRandomLine();
}

void BVBGameContainer::onCrash(engine::Sprite*) {
    // touchEnded returns early once the game is over, so the finger has to be released here.
    mTouching = false;
    Container::onCrash(nullptr);  // the last ball is gone: the shake alone
}

void BVBGameContainer::contactEffect() {
    if (!mHead) return;
    if (auto burst = engine::ParticleSystem::create("explodeEffect.plist")) {
        burst->setTotalParticles(10);
        const engine::Color3B c = getStyleTableColor(getRandomCount(kStyleCount));
        const engine::Color4F colour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        burst->setStartColor(colour);
        burst->setEndColor(colour);
        burst->setPosition(mHead->getPosition() + Vec2(0, mHead->getBoundingBox().size.height));
        // The burst has no body and removes itself when done; onTeardown takes away those still
        // running.
        burst->setAutoRemoveOnFinish(true);
        mStage->addChild(burst, 100);
    }
    AudioManager::playEffect("sound/score.mp3");
}
