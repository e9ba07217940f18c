// SPDX-License-Identifier: MIT
#include "modes/ShootGameContainer.h"

#include <algorithm>

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "engine/particles.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
// Runs the shooting column frame by frame. tick resets the frame's hit list and loss flag, turns
// the score into a scroll step and hands it to walkFrame, while movePiece picks each piece's
// motion by its tag. Planes and bullets are the same class, told apart by tag, and mKind holds the
// colour that moveBullet compares. A touch pulses a halo and its end fires a bullet. A loss is
// only noted in mOverThisFrame during the walk, and afterContacts turns it into the game over.
constexpr Vec2 kBlackGunAt{490, 300}, kRedGunAt{150, 300};
constexpr Vec2 kPlatformAt{320, 250};
constexpr Vec2 kMuzzle{320, 300};
constexpr float kColumnX = 320;
// kFirstPlane is where the lower edge of a fresh column's first plane goes, not its middle.
constexpr float kFirstPlane = 800, kPlaneGap = 10;
// layOut stacks planes to twice the height that refill watches, so the first refill comes only
// after the newest plane has slid down by at least 1136 points.
constexpr float kFillTo = 2272, kTop = 1136;
constexpr float kBulletSpeed = 15;   // metres per second: 1920 points per second
constexpr float kBulletGone = 1400;  // above the screen: a bullet that met nothing is dropped
constexpr float kHalfWidth = 320;
const engine::Color3B kRedColour(255, 0, 0), kBlackColour(0, 0, 0);

// Any kind other than kRed comes out black, so a third kind would need its own case here.
engine::Color3B colourOf(int kind) {
    return kind == ShootGameContainer::kRed ? kRedColour : kBlackColour;
}

bool isBullet(const engine::Node* n) {
    return n->getTag() == kTagBall;
}
// A plane is known only by what it is not: any piece with another tag, kTagKeepColor included,
// counts as one. A new sort of piece in the world must be excluded here, or bullets will hit it
// and lowestPlane will return it.
bool isPlane(const engine::Node* n) {
    return n->getTag() != kTagBall && n->getTag() != kTagContainerBg;
}
}  // namespace

ShootGameContainer::ShootGameContainer() {
    clearMeetings();  // a bullet flies through what it meets: the boxes judge a hit as it moves
}

bool ShootGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// The sum is in points per frame at 60 frames a second, and the factor 60 makes it points per
// second. A total of 3200 (100 hits) gives 2.5 + 0.64 = 3.14, so 188.4 points per second. The cap
// is met without a jump at 62,500, where the sum is exactly 15.
float ShootGameContainer::speedForScore(float total) {
    const float s = 2.5f + 0.0002f * total;
    return s > 15 ? 900.0f : 60 * s;
}

// ---- layout ---------------------------------------------------------------------------------------------

void ShootGameContainer::layOut() {
    mScoreTotal = 0;
    mTouchCount = 0;
    createContainerBg();
    mBlackGun = makeGun(kBlackGunAt, "shoot_black.png", &mBlackHalo);
    mRedGun = makeGun(kRedGunAt, "shoot_red.png", &mRedHalo);
    // mBall and mBallHalo are plain pointers to what mBlackGun and mBlackHalo own, so they must be
    // cleared together with them. Both are null if the sprite could not be made.
    mBall = mBlackGun.get();
    mBallHalo = mBlackHalo.get();

    // With no newest plane on record, the first one starts at kFirstPlane. The loop ends when the
    // newest plane's middle reaches kFillTo or when a plane cannot be made.
    mLines.clear();
    while (GamePhysicsCCSprite* newest = createRandomSprite())
        if (newest->getPositionY() >= kFillTo) break;

    mPlatform = engine::Sprite::createWithSpriteFrameName("shoot_platform.png");
    if (mPlatform) {
        mPlatform->setPosition(kPlatformAt);
        mPlatform->setColor(getCurrentKillerColor());
        addChild(mPlatform, 100);
    }
}

// Returns the gun and hands its halo back through `halo`, which is written even when the gun
// fails. Unlike planes and bullets, the gun gets no body in mWorld.
Ptr<GamePhysicsCCSprite> ShootGameContainer::makeGun(Vec2 at, const char* frame, Ptr<engine::Sprite>* halo) {
    Ptr<GamePhysicsCCSprite> gun = GamePhysicsCCSprite::createWithType(at, frame, "ball_normal");
    *halo = engine::Sprite::createWithSpriteFrameName(frame);
    if (!gun) return nullptr;
    if (*halo) {
        // A child is placed in its parent's own coordinates, so half the box size puts the halo at
        // the gun's middle; the z order of -1 draws it behind the gun.
        const engine::Rect box = gun->getBoundingBox();
        (*halo)->setPosition({box.size.width / 2, box.size.height / 2});
        gun->addChild(*halo, -1);
    }
    // Hiding the gun hides the halo with it, until onShown makes both guns visible.
    gun->setVisible(false);
    addChild(gun, 101);
    return gun;
}

void ShootGameContainer::onShown() {
    if (mBlackGun) mBlackGun->setVisible(true);
    if (mRedGun) mRedGun->setVisible(true);
}

void ShootGameContainer::onGameColor(const engine::Color3B& colour) {
    if (mPlatform) mPlatform->setColor(getKillerColor(colour));  // where a landing plane ends the game
}

void ShootGameContainer::onTeardown() {
    for (engine::Node* node :
         {static_cast<engine::Node*>(mBlackGun.get()), static_cast<engine::Node*>(mRedGun.get()),
          static_cast<engine::Node*>(mPlatform.get())})
        if (node) node->removeFromParent(true);
    mBlackGun = mRedGun = nullptr;
    mBlackHalo = mRedHalo = mPlatform = nullptr;
    mBall = nullptr;
    mBallHalo = nullptr;
}

// Stacks one plane with its lower edge kPlaneGap above the newest plane's top. With the newest at
// 1000 and 100 high, the edge is 1000 + 50 + 10 = 1060, and a plane of the same height then has
// its middle at 1110.
GamePhysicsCCSprite* ShootGameContainer::createRandomSprite() {
    if (!mWorld) return nullptr;
    float y = kFirstPlane;
    if (auto* newest = newestLine<GamePhysicsCCSprite>())
        y = newest->getPositionY() + newest->getContentSize().height / 2 + kPlaneGap;
    Ptr<GamePhysicsCCSprite> plane =
        GamePhysicsCCSprite::createWithType({kColumnX, y}, "shoot_pane.png", "plane_blue");
    if (!plane) return nullptr;
    plane->setPosition(kColumnX, y + plane->getContentSize().height / 2);
    plane->addBodyToWorld(mWorld);
    plane->setTag(kTagKeepColor);  // red or black whatever the style
    addChild(plane, 0);
    // The plane rocks between -10 and 10 degrees, 0.3 s each way, for as long as it lives.
    plane->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(0.3f, -10), engine::RotateTo::create(0.3f, 10))));
    plane->mKind = getRandomCount(2) != 0 ? kRed : kBlack;
    plane->setColor(colourOf(plane->mKind));
    // Only the newest plane is kept in mLines, as the next plane and refill need no other.
    mLines.clear();
    mLines.emplace_back(plane.get());
    return plane.get();
}

// Compares the planes' middles, not their lower edges; null when no plane is left.
GamePhysicsCCSprite* ShootGameContainer::lowestPlane() const {
    GamePhysicsCCSprite* lowest = nullptr;
    eachPiece([&](GamePhysicsCCSprite* sprite) {
        if (isPlane(sprite) && (!lowest || sprite->getPositionY() < lowest->getPositionY())) lowest = sprite;
    });
    return lowest;
}

int ShootGameContainer::bulletsInFlight() const {
    int n = 0;
    eachPiece([&](GamePhysicsCCSprite* sprite) { n += isBullet(sprite); });
    return n;
}

// ---- the finger -----------------------------------------------------------------------------------------

void ShootGameContainer::resetHalos() {
    // The pulse can be cut off at any point, so scale and opacity are put back by hand. ScaleBy
    // multiplies the current scale, and a leftover 1.5 would make the next pulse grow to 3.
    for (engine::Sprite* halo : {mRedHalo.get(), mBlackHalo.get()}) {
        if (!halo) continue;
        halo->stopAllActions();
        halo->setScale(1);
        halo->setOpacity(255);
    }
}

bool ShootGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying()) return false;
    if (++mTouchCount > 1) return false;  // one finger at a time
    resetHalos();
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (engine::Sprite* halo = p.x < kHalfWidth ? mRedHalo.get() : mBlackHalo.get()) {
        // One round takes 0.6 s: the halo grows to double size while fading out, shrinks back
        // unseen, then reappears at once.
        auto pulse = engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleBy::create(0.3f, 2.0f)),
            engine::ScaleBy::create(0.3f, 2.0f)->reverse(), engine::FadeIn::create(0.0f));
        halo->runAction(engine::RepeatForever::create(pulse));
    }
    return true;
}

void ShootGameContainer::touchEnded(engine::Touch* touch) {
    // Cleared before the early return: otherwise a finger lifted after the game ended would leave
    // the count at 1, and touchBegan would refuse the next touch.
    mTouchCount = 0;
    if (isGameOver() || !isPlaying()) return;  // a finger held through a retry fires nothing
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // Only the end point counts. A touch that began at x = 100 and ends at x = 400 pulsed the red
    // halo but fires black; x = 320 itself is black too.
    fire(p.x < kHalfWidth ? kRed : kBlack);
    resetHalos();
    AudioManager::playEffect("sound/shoot.mp3");
}

GamePhysicsCCSprite* ShootGameContainer::fire(int kind) {
    if (!mWorld) return nullptr;
    Ptr<GamePhysicsCCSprite> bullet = GamePhysicsCCSprite::createWithType(kMuzzle, "bullet.png", "bullet");
    if (!bullet) return nullptr;
    bullet->addBodyToWorld(mWorld);
    bullet->setTag(kTagBall);
    b2Body* body = bullet->getBody();
    // The type must be set before the velocity, because Box2D ignores SetLinearVelocity on a
    // static body.
    body->SetType(b2_dynamicBody);
    body->SetBullet(true);
    // The overlap of the boxes judges a hit: the bullet must fly into a plane, not bounce off it.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(true);
    body->SetLinearVelocity({0, kBulletSpeed});
    bullet->mKind = kind;
    bullet->setColor(colourOf(kind));
    addChild(bullet, 0);
    return bullet.get();
}

// Reads the sprite's colour and position, so it has to run before the sprite is removed.
void ShootGameContainer::handleExplode(GamePhysicsCCSprite* sprite) {
    if (auto burst = engine::ParticleSystem::create("explodeEffect.plist")) {
        const engine::Color3B c = sprite->getColor();
        const engine::Color4F colour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        burst->setTotalParticles(20);
        burst->setStartSize(20);
        burst->setStartSizeVar(5);
        burst->setStartColor(colour);
        burst->setEndColor(colour);
        burst->setPosition(sprite->getPosition());
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, 0);
    }
    AudioManager::playEffect("sound/explode.mp3");
}

// ---- one frame ------------------------------------------------------------------------------------------

void ShootGameContainer::tick(float dt) {
    // Both hold for one walk only. The list keeps bare pointers for comparing addresses and must
    // not carry over to a frame in which those sprites may be gone.
    mHitThisFrame.clear();
    mOverThisFrame = false;
    walkFrame(dt, speedForScore(mScoreTotal) * dt);
}

void ShootGameContainer::movePiece(GamePhysicsCCSprite* sprite, float, float step) {
    if (sprite->getTag() == kTagContainerBg) {
        followSprite(sprite);
    } else if (isBullet(sprite)) {
        moveBullet(sprite);
    } else {
        scrollDown(sprite, step);
        // The game ends after the walk: every other plane still comes down and every bullet still hits.
        if (sprite->getPositionY() - sprite->getContentSize().height / 2 < kPlatformEdge)
            mOverThisFrame = true;
    }
}

// Moves the bullet first and then tests its new box. Without an overlap it flies on, until
// hasLeftField reports it.
void ShootGameContainer::moveBullet(GamePhysicsCCSprite* bullet) {
    bullet->updatePosFromPhysics();
    bullet->setRotation(0);
    // The overlap of the drawn boxes judges a hit, the first plane in the world's order that it overlaps.
    const engine::Rect box = bullet->getBoundingBox();
    GamePhysicsCCSprite* plane = nullptr;
    eachPiece([&](GamePhysicsCCSprite* piece) {
        // wasHit skips a plane that another bullet already took in this walk, so two bullets
        // cannot score on the same plane.
        if (!plane && isPlane(piece) && !wasHit(piece) && box.intersectsRect(piece->getBoundingBox()))
            plane = piece;
    });
    if (!plane) return;
    if (plane->mKind == bullet->mKind) {
        handleExplode(plane);
        for (GamePhysicsCCSprite* gone : {bullet, plane}) {
            mHitThisFrame.push_back(gone);
            removePiece(gone);
        }
        // After a loss earlier in the same walk, a matching hit still removes both sprites and
        // raises mScoreTotal, but reports no points.
        if (!mOverThisFrame) reportScore(32);
        mScoreTotal += 32;
    } else if (!mOverThisFrame) {
        // On the wrong colour the bullet bursts in its own colour and neither sprite is removed.
        // The check above keeps a second such bullet in the same frame from bursting as well.
        handleExplode(bullet);
        mOverThisFrame = true;
    }
}

bool ShootGameContainer::wasHit(const GamePhysicsCCSprite* sprite) const {
    return std::find(mHitThisFrame.begin(), mHitThisFrame.end(), sprite) != mHitThisFrame.end();
}

bool ShootGameContainer::hasLeftField(const GamePhysicsCCSprite* sprite) const {
    return isBullet(sprite) && sprite->getPositionY() > kBulletGone;  // a miss flies off the top
}

void ShootGameContainer::afterContacts(float) {
    if (mOverThisFrame) showGameOver(nullptr);
}

void ShootGameContainer::refill() {
    // Adds at most one plane per call, once the newest plane's middle is below kTop or there is
    // none.
    auto* newest = newestLine<GamePhysicsCCSprite>();
    if (!newest || newest->getPositionY() < kTop) createRandomSprite();
}
