// SPDX-License-Identifier: MIT
#include "modes/JoinGameContainer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/AudioManager.h"
#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "host/AppUtilsNS.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr float kFirstY = 1136;  // a piece comes while the newest one stands below this
// The first dot waits in full view below the score band (the top 130 points); the pieces after it start
// above the screen, so none stands half hidden under the band at the start.
constexpr float kBandBottom = 1136 - 130;
// Works out at 1006 - 32.5 - 8 = 965.5, which leaves 8 points between the top of the dot and the
// band.
constexpr float kFirstDotY = kBandBottom - JoinGameContainer::kDotHeight / 2 - 8;
constexpr float kAboveScreenY = 1136 + 36;  // wholly above for a dot (32.5) and a turned square (35.4)
// layOut() goes on adding pieces until one stands at least this high.
constexpr float kBuildAheadY = 2272;
constexpr float kLostY = 20;
constexpr float kGoneY = -1136;
// Bounds the loop in layOut(), should the pieces never reach kBuildAheadY.
constexpr int kGuard = 64;

// A piece that keeps the colour it was given when the playfield takes on a style colour.
class OwnColourPiece : public GamePhysicsCCSprite {
  public:
    static Ptr<OwnColourPiece> make(Vec2 position, const std::string& frame, const std::string& shape) {
        Ptr<OwnColourPiece> piece(new OwnColourPiece());
        if (!piece->initWithType(position, frame, shape)) return nullptr;
        return piece;
    }
    // Sets the colour through the base class and locks it. Painting again still works, while
    // setColor() has no effect from here on.
    void paint(const engine::Color3B& colour) {
        GamePhysicsCCSprite::setColor(colour);
        mPainted = true;
    }
    void setColor(const engine::Color3B& colour) override {
        if (!mPainted) GamePhysicsCCSprite::setColor(colour);
    }

  private:
    bool mPainted = false;
};

// Every fixture on the ray, in the order the world reports them.
class RaycastCallback : public b2RayCastCallback {
  public:
    // Returning 1 tells Box2D to carry on along the full ray, so no fixture cuts the search short.
    // The order of the reports is not the order of distance.
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
        nodes.push_back(nodeForFixture(fixture));
        return 1;
    }
    std::vector<engine::Node*> nodes;
};

int currentStyle() {
    return MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE);
}
}  // namespace

JoinGameContainer::JoinGameContainer() {
    clearMeetings();  // nothing here is judged by touching: the dots carry the ball's tag
}

bool JoinGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// The cap meets the slope at 50000, where b reaches 8. Halfway, at 25000, b is 6 and the speed
// 360.
float JoinGameContainer::fallSpeed(float distance) {
    const float b = distance * 0.00008f + 4;
    return b > 8 ? 480.0f : 60.0f * b;
}

// ---- layout -------------------------------------------------------------------------------------------

void JoinGameContainer::layOut() {
    mDistance = 0;
    mLastDot = nullptr;
    mLastLane = mLaneRepeats = mSquaresInARow = 0;  // each game deals its lanes afresh
    // The pieces come down by the step computed in tick(), so the world must not pull on them as
    // well.
    if (mWorld) mWorld->SetGravity(b2Vec2(0, 0));
    // With no newest piece on record, createRandomObstacles() starts over with a dot at
    // kFirstDotY.
    mLines.clear();
    for (int i = 0; i < kGuard; ++i) {
        GamePhysicsCCSprite* made = createRandomObstacles();
        if (!made || made->getPositionY() >= kBuildAheadY) break;
    }
}

void JoinGameContainer::onTeardown() {
    // The pointer doesn't own the dot, so it must not outlive the game the dot belongs to.
    mLastDot = nullptr;
    mRetried = true;
}

void JoinGameContainer::onShown() {
    // A retry speaks of circles to a Chinese player; the first start of dots.
    if (mRetried && AppUtilsNS::isChineseUser()) reportTip(true, "连接同色圆形");
}

GamePhysicsCCSprite* JoinGameContainer::makeDot(Vec2 position) {
    Ptr<OwnColourPiece> dot = OwnColourPiece::make(position, getBallName(), "ball_normal");
    if (!dot) return nullptr;
    dot->addBodyToWorld(mWorld);
    dot->setTag(kTagJoinDot);
    addChild(dot, 109);
    setBallColor(dot.get(), getKillerColor(getStyleTableColor(currentStyle())));
    // Locks in the colour the dot has just been given, so this has to come after setBallColor().
    dot->paint(dot->getColor());
    if (dot->getContentSize().height > 0) dot->setScale(kDotHeight / dot->getContentSize().height);
    // A draw of 0 gives -360 and a draw of 1 gives 360, so dots spin either way, one turn in three
    // seconds.
    const float turn = (getRandomCount(2) * 2 - 1) * 360.0f;
    dot->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, turn)));
    return dot.get();
}

GamePhysicsCCSprite* JoinGameContainer::makeSquare(Vec2 position) {
    Ptr<OwnColourPiece> square = OwnColourPiece::make(position, "join_square.png", "join_square");
    if (!square) return nullptr;
    square->setRotation(45);
    square->addBodyToWorld(mWorld);
    square->setTag(kTagJoinSquare);
    addChild(square, 109);
    // Squares take the colour of the following style, which sets them apart from the dots; the
    // remainder wraps the last style round to the first.
    square->paint(getKillerColor(getStyleTableColor((currentStyle() + 1) % kStyleCount)));
    if (square->getContentSize().height > 0)
        square->setScale(kSquareHeight / square->getContentSize().height);
    return square.get();
}

// Picks kind, height and lane, then records the piece as the newest, from which the next one is
// measured.
GamePhysicsCCSprite* JoinGameContainer::createRandomObstacles() {
    int kind = getRandomCount(6);
    // Later pieces go above the newest by its unscaled height, 40 and a random extra, but never
    // start lower than kAboveScreenY. With the newest at 965.5, a height of 65 and an extra of 30,
    // the sum is 1100.5 and is raised to 1172.
    float y = kFirstDotY;
    auto* newest = newestLine<GamePhysicsCCSprite>();
    if (!newest)
        kind = 0;
    else
        y = std::max(kAboveScreenY,
                     newest->getPositionY() + newest->getContentSize().height + 40 + getRandomCount(100));
    // Overrides the draw after three squares; the dot made then sets the count back to 0.
    if (mSquaresInARow >= 3) kind = 0;

    int lane = getRandomCount(4);
    if (lane == mLastLane) {
        // The second piece in a lane is kept and the third is moved on. Drawing 2, 2, 2 after
        // another lane gives 2, 2, 3. As mLastLane starts at 0, a first draw of lane 0 already
        // counts as a repeat.
        if (++mLaneRepeats > 1) {
            lane = (lane + 1) % 4;
            mLaneRepeats = 0;
        }
    } else {
        mLaneRepeats = 0;
    }
    mLastLane = lane;

    GamePhysicsCCSprite* made;
    // Two of the six kinds are squares, the other four are dots.
    if (kind == 1 || kind == 4) {
        made = makeSquare({laneX(lane), y});
        ++mSquaresInARow;
    } else {
        made = makeDot({laneX(lane), y});
        mSquaresInARow = 0;
    }
    // On failure the record stays as it was, so the next attempt is still measured from the last
    // real piece.
    if (!made) return nullptr;
    // The list never holds more than the newest piece; all the others are reached through
    // eachPiece().
    mLines.clear();
    mLines.emplace_back(made);
    return made;
}

// ---- the finger -----------------------------------------------------------------------------------------

bool JoinGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver()) return false;
    if (!isPlaying()) reportTip(false, "");
    if (!beginPlay()) return false;
    // The touch that starts the run also counts as a touch on whatever lies under it.
    handleJoin(convertToNodeSpace(touch->getLocation()));
    return true;
}

void JoinGameContainer::touchMoved(engine::Touch* touch) {
    // A drag can go on after the run has ended, and must not join anything then.
    if (!isGameOver()) handleJoin(convertToNodeSpace(touch->getLocation()));
}

GamePhysicsCCSprite* JoinGameContainer::pieceAt(Vec2 point) const {
    // The first piece whose box holds the finger decides, a bar included (a bar does nothing).
    GamePhysicsCCSprite* found = nullptr;
    eachPiece([&](GamePhysicsCCSprite* piece) {
        if (!found && piece->getBoundingBox().containsPoint(point)) found = piece;
    });
    return found;
}

// Called for each touch and each move of the finger. The first dot only becomes mLastDot; each
// later one is joined to it and takes its place, so the bars form a chain.
void JoinGameContainer::handleJoin(Vec2 point) {
    GamePhysicsCCSprite* piece = pieceAt(point);
    if (!piece) return;
    if (piece->getTag() == kTagJoinSquare) {
        showGameOver(piece);
        return;
    }
    if (piece->getTag() != kTagJoinDot) return;  // joined already
    // A finger resting on one dot reports it again and again, so a dot is never joined to itself.
    // A lone first dot keeps its tag and can still be lost at the bottom.
    if (mLastDot && mLastDot != piece && mLastDot->getBody() && piece->getBody()) {
        mLastDot->setTag(kTagJoined);
        piece->setTag(kTagJoined);
        // The ray runs between body positions in world units, while the bar below is laid between
        // node positions in points.
        if (GamePhysicsCCSprite* square =
                checkLineContactSquare(mLastDot->getBody()->GetPosition(), piece->getBody()->GetPosition())) {
            // The bar stops at the square it hit and doesn't reach the dot.
            addJoinLine(mLastDot->getPosition(), square->getPosition());
            showGameOver(square);
        } else {
            addJoinLine(mLastDot->getPosition(), piece->getPosition());
        }
    }
    ring(piece);
    mLastDot = piece;
}

void JoinGameContainer::ring(GamePhysicsCCSprite* dot) {
    auto halo = engine::Sprite::createWithSpriteFrameName(dot->getFrameName());
    if (!halo) return;
    const engine::Size size = dot->getContentSize();
    // A child is placed in the dot's own unscaled space, so half the content size is the centre.
    // The halo falls with the dot and removes itself after 0.8 seconds.
    halo->setPosition({size.width / 2, size.height / 2});
    halo->setColor(dot->getColor());
    dot->addChild(halo, -1);
    halo->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(0.8f), engine::ScaleBy::create(0.8f, 2.0f)),
        engine::RemoveSelf::create(true)));
}

void JoinGameContainer::addJoinLine(Vec2 from, Vec2 to) {
    Ptr<OwnColourPiece> bar = OwnColourPiece::make((from + to) * 0.5f, "bvb_3.png", "bvb_3");
    if (!bar) return;
    const Vec2 d = from - to;
    // The bar's picture stands upright, so the angle is taken from the vertical: x comes first in
    // atan2, and the factor turns radians into degrees. A difference of (0, 100) gives 0, one of
    // (100, 100) gives 45.
    bar->setRotation(std::atan2(d.x, d.y) * 57.29578f);
    bar->addBodyToWorld(mWorld);
    // Stretches the bar to the distance between its ends; 160 across and 120 up make it 200 long.
    if (bar->getContentSize().height > 0) bar->setScaleY(d.length() / bar->getContentSize().height);
    addChild(bar, 100);
    bar->paint(getStyleTableColor(currentStyle()));
    reportScore(32);
    AudioManager::playEffect("sound/score.mp3");
}

GamePhysicsCCSprite* JoinGameContainer::checkLineContactSquare(b2Vec2 from, b2Vec2 to) const {
    // Box2D needs a ray with some length, so two bodies on the same spot count as nothing in
    // between.
    if (!mWorld || (from - to).LengthSquared() <= 0) return nullptr;
    RaycastCallback ray;
    mWorld->RayCast(&ray, from, to);
    // Takes the first square reported, which need not be the nearest. The cast also drops null
    // nodes and nodes that are not pieces.
    for (engine::Node* node : ray.nodes)
        if (auto* square = dynamic_cast<GamePhysicsCCSprite*>(node);
            square && square->getTag() == kTagJoinSquare)
            return square;
    return nullptr;
}

// ---- one frame ------------------------------------------------------------------------------------------

void JoinGameContainer::tick(float dt) {
    // Cleared before the walk, so that it can only name a dot lost in this frame.
    mLost = nullptr;
    walkFrame(dt, fallSpeed(mDistance) * dt);
}

void JoinGameContainer::movePiece(GamePhysicsCCSprite* piece, float, float step) {
    // The dots carry the ball's tag, yet fall like every other piece.
    scrollDown(piece, step);
    // Joined dots carry another tag and pass the bottom freely. If several dots get away in one
    // frame, the first is kept.
    if (piece->getTag() == kTagJoinDot && piece->getPositionY() < kLostY && !mLost) mLost = piece;
}

void JoinGameContainer::afterContacts(float step) {
    // Every piece falls in the frame a dot gets away, which ends the run only then.
    mDistance += step;
    if (mLost) showGameOver(mLost);
}

bool JoinGameContainer::hasLeftField(const GamePhysicsCCSprite* piece) const {
    return piece->getPositionY() < kGoneY;
}

void JoinGameContainer::onPieceGone(GamePhysicsCCSprite* piece) {
    // A joined dot can still be the last one when it leaves; forgetting it keeps handleJoin() from
    // using a removed piece.
    if (piece == mLastDot) mLastDot = nullptr;
}

void JoinGameContainer::refill() {
    auto* newest = newestLine<GamePhysicsCCSprite>();
    // Adds at most one piece a call, and none once the run is over.
    if (!isGameOver() && (!newest || newest->getPositionY() < kFirstY)) createRandomObstacles();
}
