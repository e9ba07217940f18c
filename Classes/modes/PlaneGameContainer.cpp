// SPDX-License-Identifier: MIT
#include "modes/PlaneGameContainer.h"

#include <algorithm>

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr TrackSpec kTrack{468, nullptr, kSingleTrackKinds, 150, 150, 320};
constexpr TrackBall kPlane{{320, 300}, "ball_follow", 0, false};
constexpr float kPlaneScale = 0.5f;
constexpr float kFirstBluePlaneY = 1200;
const char* const kFireKey = "fire";
}  // namespace

PlaneGameContainer::PlaneGameContainer() : TrackContainer(kTrack, kSpeed, kPlane) {
    // The first pair that decides: a bullet takes out a blue plane, or the plane meets anything but its
    // own bullets.
    onMeeting(kTagBullet, kTagBluePlane, [this](engine::Node* a, engine::Node* b) { return hit(a, b); });
    ignoreMeeting(kTagBall, kTagBullet);
}

bool PlaneGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- layout -------------------------------------------------------------------------------------------

void PlaneGameContainer::layOut() {
    mDistance = 0;
    // A finger still down from the last run loses its hold, so its later moves and its lift do
    // nothing until a new touch lands on the plane.
    mDragging = mTouching = mFiring = false;
    createContainerBg();
    // The plane keeps its own red: it is the ball of the contact rule but not a ball skin.
    if (auto plane = GamePhysicsCCSprite::createWithType(mBallSpec.at, "plane_red.png", mBallSpec.shape)) {
        plane->addBodyToWorld(mWorld);
        plane->setTag(kTagBall);
        plane->setScale(kPlaneScale);
        // Stays hidden through the preview until onShown().
        plane->setVisible(false);
        addChild(plane, 101);
        mBall = plane.get();
    }
    mLines.clear();
    buildTrackAhead();
    // With no newest plane the row starts again at kFirstBluePlaneY instead of above the last
    // run's planes.
    mEnemyPlanes = nullptr;
    // The creation result is tested first, so a plane that cannot be made ends the loop before the
    // pointer is read.
    while (createRandomPlanes() && mEnemyPlanes->getPositionY() < kBuildAheadY) {
    }
}

void PlaneGameContainer::onGameColor(const engine::Color3B&) {
    // The blue planes and the bullets are pictures in their own colours: the style tints the rest only.
    eachPiece([](GamePhysicsCCSprite* piece) {
        // White is the neutral tint: it multiplies the picture's colours by one and so undoes the
        // style colour.
        if (piece->getTag() == kTagBluePlane || piece->getTag() == kTagBullet)
            piece->setColor(engine::Color3B(255, 255, 255));
    });
}

void PlaneGameContainer::onShown() {
    if (mBall) mBall->setVisible(true);
}

// Each blue plane is placed from the one before. The picture's half height equals the full drawn
// height at scale 0.5, so the empty space between two planes is 20 plus the random part. With a
// picture 100 high and the newest at 1200, the next stands at 1270 or higher.
GamePhysicsCCSprite* PlaneGameContainer::createRandomPlanes() {
    float y = kFirstBluePlaneY;
    if (mEnemyPlanes)
        y = mEnemyPlanes->getPositionY() + mEnemyPlanes->getContentSize().height / 2 + 20 +
            getRandomCount(200);
    const float x = 130 + getRandomCount(380);
    auto plane = GamePhysicsCCSprite::createWithType({x, y}, "plane_blue.png", "plane_blue");
    if (!plane) return nullptr;
    plane->addBodyToWorld(mWorld);
    plane->setTag(kTagBluePlane);
    plane->setScale(kPlaneScale);
    addChild(plane, 101);
    // Despite the plural this is one plane, the newest, from which the next is spaced and refill()
    // decides.
    mEnemyPlanes = plane;
    return plane.get();
}

// The speed is the way left to kBulletTop divided by kBulletFlight, so a bullet needs the same
// time to the top from any height, and one fired from lower down flies faster. Fired at or above
// the top it gets speed 0, and movePiece() removes it in its first frame.
GamePhysicsCCSprite* PlaneGameContainer::createBullet() {
    if (!mBall) return nullptr;
    const Vec2 at = mBall->getPosition() + Vec2(0, kBulletAhead);
    auto bullet = GamePhysicsCCSprite::createWithType(at, "bullet.png", "bullet");
    if (!bullet) return nullptr;
    bullet->addBodyToWorld(mWorld);
    // Box2D makes no contact between two bodies when neither is dynamic, so without this a bullet
    // could pass through a blue plane unreported.
    if (bullet->getBody()) bullet->getBody()->SetType(b2_dynamicBody);
    bullet->setTag(kTagBullet);
    bullet->setScale(kPlaneScale);
    // Flown by the frame step, so a lifted finger holds the bullets where they are with everything else.
    bullet->mSpeed = std::max(0.0f, kBulletTop - at.y) / kBulletFlight;
    addChild(bullet, 101);
    return bullet.get();
}

// ---- play ---------------------------------------------------------------------------------------------

void PlaneGameContainer::onPlay() {
    mFiring = true;
    // The key lets onCrash() and onTeardown() stop the guns. The timer sits on this node, so
    // pausing the node on a lifted finger holds the fire too.
    schedule(
        kFireKey, [this](float) { createBullet(); }, kFireInterval);
}

void PlaneGameContainer::onCrash(engine::Sprite* sprite) {
    Container::onCrash(sprite);
    unschedule(kFireKey);
}

void PlaneGameContainer::onTeardown() {
    // A run can be torn down without a crash, so the guns are stopped here as well.
    unschedule(kFireKey);
    mEnemyPlanes = nullptr;
}

void PlaneGameContainer::tick(float dt) {
    if (!mWorld) return;
    walkFrame(dt, currentSpeed() * dt);
}

void PlaneGameContainer::movePiece(GamePhysicsCCSprite* piece, float dt, float step) {
    const int tag = piece->getTag();
    if (tag == kTagContainerBg || tag == kTagBall) {
        // The finger moves the plane's sprite; here only its body catches up, before contacts are
        // judged.
        followSprite(piece);
    } else if (tag == kTagBullet) {
        // Bullets move by time, not by the track's step, so the rising track speed leaves them
        // unchanged. The clamp lets a bullet 3 points short of the top with 10 to fly end exactly
        // on it, where the next test removes it.
        const float y = std::min(kBulletTop, piece->getPositionY() + piece->mSpeed * dt);
        piece->setPositionFromSprite({piece->getPositionX(), y});
        if (y >= kBulletTop) removePiece(piece);
    } else {
        // Blue planes come down at their own multiple of the step, while the track pieces take the
        // step itself.
        scrollDown(piece, tag == kTagBluePlane ? kBluePlaneFactor * step : step);
    }
}

// Called for the bullet and blue plane pair registered in the constructor. The casts hold because
// this class gives both tags to GamePhysicsCCSprite objects only.
Container::Meet PlaneGameContainer::hit(engine::Node* bullet, engine::Node* plane) {
    removePiece(static_cast<GamePhysicsCCSprite*>(bullet));
    removePiece(static_cast<GamePhysicsCCSprite*>(plane));
    AudioManager::playEffect("sound/shoot.mp3");
    return Meet::Stop;  // one hit a frame
}

void PlaneGameContainer::afterContacts(float step) {
    // Only distance scores; a blue plane shot down adds nothing. Each step is cut to whole points,
    // 7.9 giving 7, while mDistance keeps the fraction that drives the speed.
    reportScore(static_cast<int>(step));
    mDistance += step;
}

void PlaneGameContainer::refill() {
    // Track and blue planes are topped up separately, each by at most one piece a frame, since
    // they come down at different rates.
    if (LineBase* newest = newestLine<LineBase>(); newest && newest->getPostionY() < kBuildAheadY)
        createRandomLine();
    if (mEnemyPlanes && mEnemyPlanes->getPositionY() < kBuildAheadY) createRandomPlanes();
}

// ---- the finger ---------------------------------------------------------------------------------------

bool PlaneGameContainer::isInside(Vec2 local) const {
    return engine::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

bool PlaneGameContainer::touchBegan(engine::Touch* touch) {
    // One finger at a time holds the plane; a second is refused until the first lifts.
    if (isAnyAncestorHidden() || mTouching) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    // A touch beside the plane is refused, so it neither starts nor resumes the run. isInside()
    // takes the local point, while containsPoint() gets the touch's own location.
    if (!isInside(local) || !mBall || !mBall->containsPoint(touch->getLocation())) return false;
    if (isGameOver()) return false;
    reportTip(false, "");
    reportResumeHint(false);
    if (mBall->getBody()) mBall->getBody()->SetType(b2_dynamicBody);  // so it meets the static walls
    // The plane's position jumps to the finger with no offset kept, so a grab near its edge shifts
    // it at once.
    mBall->setPositionFromSprite(local);
    mDragging = mTouching = true;
    beginPlay();  // the first touch starts the guns; later ones resume them
    return true;
}

void PlaneGameContainer::touchMoved(engine::Touch* touch) {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    // Moves outside the field are ignored rather than clamped: the plane waits at its last point
    // inside and jumps to the finger when it returns.
    if (!isInside(local) || !mDragging || isGameOver() || !mBall) return;
    mBall->setPositionFromSprite(local);
}

void PlaneGameContainer::touchEnded(engine::Touch*) {
    if (!mTouching) return;  // a finger that outlived a retry holds nothing
    mDragging = mTouching = false;
    // The hint appears only while the run can still be resumed; after a crash the lift just
    // releases the hold and pauses.
    if (!isGameOver()) reportResumeHint(true);
    pauseSchedulerAndActions();
}
