// SPDX-License-Identifier: MIT
#include "modes/BrainGameContainer.h"

#include <cmath>
#include <numbers>

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "engine/sprite_frame.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
// Moves a token around a ring where it must have the same form as the shape it meets. Holding a
// finger down makes it a circle, letting go a square, and the form is carried by the tag that the
// contacts go by. tick advances the token, meetShape judges a meeting and creates the next shape,
// and afterContacts clears the matched ones. A piece's rotation doubles as its angle on the ring,
// so angles are read back from there.
constexpr Vec2 kRingCentre{320, 650};
constexpr float kRingRadius = 200;
constexpr float kPieceSize = 60;  // a square's side, a circle's diameter
constexpr float kFade = 0.1f;
const char* const kSquareFrame = "block_1.png";
const char* const kCircleFrame = "ball.png";

// Both pieces are drawn kPieceSize across, whatever their pictures' sizes.
void fitPiece(engine::Sprite* piece) {
    const float h = piece->getContentSize().height;
    if (h > 0) piece->setScale(kPieceSize / h);
}

// The token wears a white dot, so it stands out from the shapes of the same colour it meets.
void markToken(engine::Sprite* token) {
    // The dot is the token's first child. It is looked up before one is made, so repeated form
    // changes reuse the same dot.
    engine::Sprite* dot =
        token->getChildren().empty() ? nullptr : dynamic_cast<engine::Sprite*>(token->getChildren()[0].get());
    if (!dot) {
        auto made = engine::Sprite::createWithSpriteFrameName(kCircleFrame);
        if (!made) return;
        made->setColor({255, 255, 255});
        token->addChild(made, 1);
        dot = made.get();
    }
    const engine::Size size = token->getContentSize();
    // The dot is sized in the token's own units, 0.3 of its height, which makes 18 points on a
    // token drawn 60 across.
    if (dot->getContentSize().height > 0) dot->setScale(0.3f * size.height / dot->getContentSize().height);
    dot->setPosition({size.width / 2, size.height / 2});
}

}  // namespace

BrainGameContainer::BrainGameContainer() {
    // The token meets shapes only; two shapes pass each other and a matched one meets nothing.
    clearMeetings();
    // The token's tag is registered first, matching the order of meetShape's parameters.
    const auto meet = [this](engine::Node* a, engine::Node* b) { return meetShape(a, b); };
    for (int token : {kTagTokenSquare, kTagTokenCircle})
        for (int shape : {kTagSquareShape, kTagCircleShape}) onMeeting(token, shape, meet);
}

bool BrainGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

float BrainGameContainer::speedForScore(float score) {
    // The result is in degrees per second: 120 at score 0, rising evenly to the cap of 600. At 32
    // per match the cap is reached with the 167th, at 5344.
    const float a = score * 0.0015f + 2;
    return a > 10 ? 600 : 60 * a;
}

void BrainGameContainer::placeOnRing(GamePhysicsCCSprite* piece, float angle) {
    // Angles run clockwise from the top: 0 is (320, 850) and 90 is (520, 650). The same angle is
    // stored as the piece's rotation.
    const float a = angle * std::numbers::pi_v<float> / 180;
    piece->setPositionAndRotationFromSprite(
        kRingCentre + Vec2(kRingRadius * std::sin(a), kRingRadius * std::cos(a)), angle);
}

// ---- layout -------------------------------------------------------------------------------------------

void BrainGameContainer::layOut() {
    mScoreDistance = 0;
    mHolding = false;
    // The direction is drawn once and holds for the whole game.
    mBackwards = getRandomCount(2) != 0;
    // The frame has no body here: nothing meets it.
    if (auto frame = GamePhysicsCCSprite::createWithType({320, 568}, "container_bg.png", "container_bg")) {
        frame->setTag(kTagContainerBg);
        frame->setScale(2);
        addChild(frame, 100);
        mContainerBg = frame.get();
        mFrames.push_back(frame.get());
    }
    mLines.clear();
    if (auto token = GamePhysicsCCSprite::createWithType(kRingCentre, kSquareFrame, "brain_ball")) {
        fitPiece(token);
        token->addBodyToWorld(mWorld);
        // Box2D reports contacts only if at least one of the two bodies is dynamic.
        if (token->getBody()) token->getBody()->SetType(b2_dynamicBody);
        token->setTag(kTagTokenSquare);
        markToken(token);
        placeOnRing(token, 0);
        token->setVisible(false);
        addChild(token, 101);
        mBall = token.get();
    }
    if (auto ring = engine::Sprite::createWithSpriteFrameName("brain_circle.png")) {
        ring->setPosition(kRingCentre);
        ring->setColor(getCurrentKillerColor());
        addChild(ring, 0);
        mRing = ring.get();
    }
}

void BrainGameContainer::onShown() {
    if (mBall) mBall->setVisible(true);  // the token is no ball of the base's
}

void BrainGameContainer::onPlay() {
    // The first shape appears roughly opposite the token, which starts at 0. Going forwards it is
    // 180 to 209 degrees away, going backwards 151 to 180, so either direction leaves more than a
    // second at the opening speed.
    createShape(180 + getRandomCount(30));
}

void BrainGameContainer::onGameColor(const engine::Color3B& colour) {
    // The shapes sit on the ring: the player follows it to see what comes.
    if (mRing) mRing->setColor(getKillerColor(colour));
}

void BrainGameContainer::onTeardown() {
    mRing = nullptr;
    // The ring and the fading pieces have no body.
    std::vector<engine::Ptr<engine::Node>> loose;
    for (const auto& child : getChildren()) {
        auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(child.get());
        // A missing body marks what has to be removed by hand, including matched pieces whose body
        // afterContacts has already destroyed. They are gathered first so that the child list is
        // not changed while it is walked.
        if (!sprite || !sprite->getBody()) loose.emplace_back(child);
    }
    for (auto& node : loose) node->removeFromParent(true);
    mContainerBg = nullptr;
    mFrames.clear();
}

void BrainGameContainer::onCrash(engine::Sprite*) {
    Container::onCrash(nullptr);  // the shake only
}

GamePhysicsCCSprite* BrainGameContainer::createShape(float angle) {
    return createShape(angle, getRandomCount(2) == 1);
}

GamePhysicsCCSprite* BrainGameContainer::createShape(float angle, bool square) {
    auto shape = GamePhysicsCCSprite::createWithType(kRingCentre, square ? kSquareFrame : kCircleFrame,
                                                     "brain_square");
    if (!shape) return nullptr;
    fitPiece(shape);
    shape->setColor(getCurrentKillerColor());
    shape->addBodyToWorld(mWorld);
    // The shape starts invisible and fades in over kFade, though its body is there from the start.
    shape->setOpacity(0);
    placeOnRing(shape, angle);
    shape->setTag(square ? kTagSquareShape : kTagCircleShape);
    addChild(shape, 100);
    shape->runAction(engine::FadeIn::create(kFade));
    return shape.get();
}

// ---- the finger ---------------------------------------------------------------------------------------

void BrainGameContainer::setTokenForm(bool circle) {
    if (!mBall) return;
    const char* frame = circle ? kCircleFrame : kSquareFrame;
    // The two pictures may differ in size, so the scale and the dot are worked out again after the
    // swap.
    if (engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) {
        mBall->setDisplayFrame(picture);
        mBall->mFrameName = frame;
        fitPiece(mBall);
        markToken(mBall);
    }
    // The tag changes even if the picture is not found, because it decides which shapes match.
    mBall->setTag(circle ? kTagTokenCircle : kTagTokenSquare);
}

bool BrainGameContainer::touchBegan(engine::Touch*) {
    // A second finger is refused while one is held, so its release cannot turn the token back
    // early.
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || mHolding) return false;
    reportTip(false, "");
    mHolding = true;
    AudioManager::playEffect("sound/swap.mp3");
    setTokenForm(true);
    return true;
}

void BrainGameContainer::touchEnded(engine::Touch*) {
    if (!mHolding) return;
    mHolding = false;
    setTokenForm(false);
}

// ---- the ring -----------------------------------------------------------------------------------------

void BrainGameContainer::tick(float dt) {
    if (!mWorld || !mBall) return;
    // At the start a frame of 1/60 second turns the token by 2 degrees. The angle may grow past
    // 360 or below 0, which sine and cosine accept.
    float step = speedForScore(mScoreDistance) * dt;
    if (mBackwards) step = -step;
    placeOnRing(mBall, mBall->getRotation() + step);
    walkFrame(dt, 0);
}

void BrainGameContainer::movePiece(GamePhysicsCCSprite* piece, float, float) {
    followSprite(piece);  // every piece stands where the ring put it
}

Container::Meet BrainGameContainer::meetShape(engine::Node* token, engine::Node* shape) {
    // Both sides are true for two squares and false for two circles, so equality means the forms
    // agree.
    const bool same = (token->getTag() == kTagTokenSquare) == (shape->getTag() == kTagSquareShape);
    if (!same) {
        showGameOver(nullptr);
        return Meet::Stop;
    }
    auto* piece = static_cast<GamePhysicsCCSprite*>(shape);
    // The new tag has no meeting registered, so a contact that lasts into later frames cannot
    // score again or end the run.
    piece->setTag(kTagMatched);
    // The next shape lies 90 to 179 degrees further along the direction of travel; at the top
    // speed of 600 that still leaves at least 0.15 seconds.
    const float further = 90 + getRandomCount(90);
    createShape(piece->getRotation() + (mBackwards ? -further : further));
    reportScore(32);
    mScoreDistance += 32;
    // The piece is queued and keeps its body until the contacts have been gone through.
    mMatched.emplace_back(piece);
    AudioManager::playEffect("sound/score.mp3");
    return Meet::Next;
}

void BrainGameContainer::afterContacts(float) {
    // A matched piece leaves the world at once and the screen a moment later, so it outlives its body.
    for (auto& piece : mMatched) {
        if (piece->getBody()) mWorld->DestroyBody(piece->getBody());
        // The pointer must be cleared, since the body it named no longer exists; onTeardown also
        // relies on this to find pieces still fading.
        piece->mBody = nullptr;
        piece->runAction(
            engine::Sequence::create(engine::FadeOut::create(kFade), engine::RemoveSelf::create()));
    }
    mMatched.clear();
}
