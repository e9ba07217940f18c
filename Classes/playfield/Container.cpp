// SPDX-License-Identifier: MIT
#include "playfield/Container.h"

#include <utility>

#include "base/HostBridge.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/notification.h"
#include "host/AppUtilsNS.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"
#include "playfield/MyContactListener.h"

using engine::Ptr;
using engine::Vec2;

Container::Container() {
    // The default rule: whatever a ball meets ends the game. A mode narrows it by registering an
    // exact pair, which meetingFor prefers to this wildcard.
    onMeeting(kTagBall, kAnyTag, [this](engine::Node* a, engine::Node* b) { return endGame(a, b); });
}

Container::~Container() {
    mLines.clear();
    mLines2.clear();
}

namespace {
// Before every mode's handlers, which take the default priority 0; after every dialog's.
constexpr int kResumeGatePriority = -1;
}  // namespace

void Container::onEnter() {
    Layer::onEnter();
    mResumeGate.field = this;
    engine::Director::getInstance().getTouchDispatcher().addTargetedDelegate(&mResumeGate,
                                                                             kResumeGatePriority, false);
    engine::NotificationCenter::getInstance().addObserver(this, kNotificationEnterBackground,
                                                          [this](engine::Ref*) { holdAfterBackground(); });
}

void Container::onExit() {
    mHeldNodes.clear();
    // The observer's callback captures this and the dispatcher holds a pointer to the gate, so
    // both go before the playfield can.
    engine::NotificationCenter::getInstance().removeObserver(this, kNotificationEnterBackground);
    engine::Director::getInstance().getTouchDispatcher().removeDelegate(&mResumeGate);
    Layer::onExit();
}

void Container::holdAfterBackground() {
    // A countdown simply waits with the app; only a game in play would run on unwatched on return.
    if (!mPlaying || mGameOver || mHeldAfterBackground) return;
    mHeldAfterBackground = true;
    if (resumesByItsOwnTouch()) {
        pauseSchedulerAndActions();  // as its own lifted finger pauses it; it shows its own hint then
        return;
    }
    // Everything stops, pieces with actions of their own included, and only what ran resumes. The pieces
    // are held by reference (they are this playfield's); the playfield itself is not, or it would own itself.
    mHeldSelf = !isSchedulerAndActionsPaused();
    pauseSchedulerAndActions();
    std::function<void(engine::Node*)> hold = [&](engine::Node* node) {
        for (const auto& child : node->getChildren()) {
            // Nodes already paused are not listed, so the release leaves them paused, but their
            // children are still visited.
            if (!child->isSchedulerAndActionsPaused()) {
                child->pauseSchedulerAndActions();
                mHeldNodes.emplace_back(child);
            }
            hold(child.get());
        }
    };
    hold(this);
    reportResumeHint(true);
}

void Container::releaseHold() {
    if (!mHeldAfterBackground) return;
    // Cleared before the early return, so a later trip to the background can hold the game again.
    mHeldAfterBackground = false;
    if (resumesByItsOwnTouch()) return;  // its own touch handler resumes it
    reportResumeHint(false);
    if (mHeldSelf) resumeSchedulerAndActions();
    for (auto& node : mHeldNodes) node->resumeSchedulerAndActions();
    mHeldNodes.clear();
}

bool Container::ResumeGate::touchBegan(engine::Touch*) {
    if (field && !field->isAnyAncestorHidden()) field->releaseHold();
    // Not claimed, so the same touch goes on to the mode's own handlers.
    return false;
}

bool Container::init() {
    if (!Layer::init()) return false;
    setContentSize({640, 1136});
    if (mRecord && mRecord->dualSheet) {
        auto batch = engine::SpriteBatchNode::create("elements-dual.png", 29);
        if (batch) {
            mBatchNode = batch;
            addChild(batch);
        }
    }
    // A mode that wants no world has to say so before init runs, as WheelGameContainer does in its
    // constructor.
    if (mWantsWorld) openWorld();
    mLines.clear();
    return true;
}

// ---- the life cycle ---------------------------------------------------------------------------------

const char* Container::prompt() const {
    if (!mRecord || !mRecord->prompt.en()) return nullptr;
    return mRecord->prompt.pick(hostSaysChineseUser());
}

const char* Container::promptImage() const {
    if (!mRecord || !mRecord->promptImage.en()) return nullptr;
    return mRecord->promptImage.pick(hostSaysChineseUser());
}

void Container::showPrompt() {
    const char* text = prompt();
    reportTip(text != nullptr, text ? text : "");
}

// The flags are reset before layOut and the colours come after it, because setGameColor paints the
// balls, frames and pieces that layOut has just made.
void Container::initGame() {
    mGameOver = false;
    mPlaying = false;
    mHeldAfterBackground = false;
    mHeldNodes.clear();
    layOut();
    if (mRecord && mRecord->banner == BannerRule::HiddenWhilePlaying) AppUtilsNS::hideBannerAd();
    setGameColor(getCurrentStyleColor());
}

void Container::onShown() {
    for (GamePhysicsCCSprite* ball : mBalls) ball->setVisible(true);
}

void Container::onStartGame() {
    initGame();
    scheduleUpdate();
    if (mListener) mListener->onResetGame();
    showPrompt();
    onShown();
    startPlayAfterLayout(false);
}

void Container::restartGame() {
    // A countdown left from the last run would otherwise start play in the new one. The mode's
    // teardown comes next, while its bodies and sprites still exist, and only then are the bodies
    // destroyed.
    stopCountdown();
    onTeardown();
    destroyAllBricks();
    mLines.clear();
    mLines2.clear();
    initGame();
    if (mListener) mListener->onResetGame();
    if (mPromptOnRetry) showPrompt();
    onShown();
}

void Container::onRestartGame() {
    restartGame();
    startPlayAfterLayout(true);
}

void Container::startPlayAfterLayout(bool retry) {
    // For this kind nothing is scheduled: the playfield stays paused until the mode's input calls
    // beginPlay.
    if (mStart.kind == PlayStart::Kind::OnInput) {
        pauseSchedulerAndActions();  // play waits for the mode's input
        return;
    }
    // The game over paused this playfield; its countdown is one of its own callbacks.
    resumeSchedulerAndActions();
    const float interval = retry ? mStart.retryInterval : mStart.firstInterval;
    if (mStart.kind == PlayStart::Kind::Delayed) {
        runDelayedStart(interval);
        return;
    }
    runCountdown(
        interval, mStart.goDelay,
        [this] {
            resumeSchedulerAndActions();
            const char* text = prompt();
            reportTip(false, text ? text : "");
            playBegins();
        },
        mStart.quietSteps);
}

// May be called for each move: play begins just once a run, and after a game over the call does
// nothing and returns false.
bool Container::beginPlay() {
    if (mGameOver) return false;
    resumeSchedulerAndActions();
    if (mRecord && mRecord->banner == BannerRule::HiddenFromEveryMove) AppUtilsNS::hideBannerAd();
    if (!mPlaying) playBegins();
    return true;
}

void Container::playBegins() {
    mPlaying = true;
    if (mRecord && mRecord->banner == BannerRule::HiddenWhilePlaying) AppUtilsNS::hideBannerAd();
    onPlay();
}

void Container::update(float dt) {
    if (mPlaying && !mGameOver) tick(dt);
}

void Container::showGameOver(engine::Sprite* sprite) {
    if (mGameOver) return;  // two misses in one frame, or a miss during the crash: one game over
    // Set before onCrash and the listener run, so a call back into this method returns at once.
    // The pause comes last and also stops this playfield's update.
    mGameOver = true;
    onCrash(sprite);
    if (mListener) mListener->onGameOver();
    pauseSchedulerAndActions();  // what moves by its own actions carries on
}

void Container::reportScore(int delta) {
    if (!mGameOver && mListener) mListener->onUpdateHeight(delta);
}

void Container::reportTip(bool visible, const char* text) {
    if (mListener) mListener->onVisibleTip(visible, text ? text : "");
}

void Container::setHeld(engine::Node* piece, bool held) {
    // A piece is hidden only when it is held and fingerHidesWhatItHolds is true; letting go shows
    // it in either case.
    if (piece) piece->setVisible(!held || !engine::fingerHidesWhatItHolds());
}

void Container::reportResumeHint(bool visible) {
    if (mListener) mListener->onVisibleDesc(visible);
}

// ---- the crash --------------------------------------------------------------------------------------

void Container::onCrash(engine::Sprite* sprite) {
    if (sprite) crashBurst(this, sprite->getPosition());
    if (engine::Node* scene = getParent()) {
        // The shake runs on the parent because showGameOver pauses the playfield itself. The two
        // moves cancel out, so five rounds of 0.1 seconds leave the scene where it was.
        auto pair = engine::Sequence::create(engine::MoveBy::create(0.05f, Vec2(-10, 5)),
                                             engine::MoveBy::create(0.05f, Vec2(10, -5)));
        scene->runAction(engine::Repeat::create(pair, 5));
    }
}

void Container::setGameColor(const engine::Color3B& colour) {
    const engine::Color3B black(0, 0, 0);
    for (size_t i = 0; i < mBalls.size(); ++i) {
        setBallColor(mBalls[i], black);
        if (i < mHalos.size() && mHalos[i]) mHalos[i]->setColor(black);
    }
    // What the ball must not touch stands out from the white field on every style.
    const engine::Color3B killer = getKillerColor(colour);
    // Frames are painted from their own list because one without a body, such as a plain picture,
    // is not found by eachPiece.
    for (GamePhysicsCCSprite* frame : mFrames) frame->setColor(killer);
    eachPiece([&](GamePhysicsCCSprite* piece) {
        const int tag = piece->getTag();
        if (tag != kTagContainerBg && tag != kTagBall && tag != kTagKeepColor) piece->setColor(killer);
    });
    onGameColor(colour);
}

GamePhysicsCCSprite* Container::createBall(Vec2 position, const std::string& shapeName, float height) {
    const std::string frame = getBallName();
    auto halo = engine::Sprite::createWithSpriteFrameName(frame);
    auto ball = GamePhysicsCCSprite::createWithType(position, frame, shapeName);
    // Both sprites must exist before anything joins the world or the field, so a failure leaves
    // nothing behind.
    if (!ball || !halo) return nullptr;
    ball->addBodyToWorld(mWorld);
    ball->setTag(kTagBall);
    addChild(ball, 101);

    // Measured before the ball is scaled: the halo is its child and is placed in the ball's own
    // unscaled coordinates. Measured afterwards, a half-size ball would put the halo off centre.
    const engine::Rect box = ball->getBoundingBox();
    halo->setPosition({box.size.width / 2, box.size.height / 2});
    auto pulse = engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(0.8f), engine::ScaleBy::create(0.8f, 2.0f)),
        engine::ScaleBy::create(0.8f, 2.0f)->reverse(), engine::FadeIn::create(0.0f));
    halo->runAction(engine::RepeatForever::create(pulse));
    ball->addChild(halo, -1);

    // Scales by height, so a picture 100 high asked for at 50 gets 0.5; a picture without height
    // keeps its size rather than dividing by zero.
    if (ball->getContentSize().height > 0) ball->setScale(height / ball->getContentSize().height);
    halo->setScale(1.25f);
    const float turn = getRandomCount(2) == 0 ? 360.0f : -360.0f;
    ball->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, turn)));
    halo->setVisible(false);

    if (!mBall) {
        mBall = ball;
        mBallHalo = halo;
    }
    mBalls.push_back(ball);
    mHalos.push_back(halo);
    return ball;
}

GamePhysicsCCSprite* Container::createContainerBg() {
    return addFrame({320, 568}, "container_bg.png", "container_bg");
}

GamePhysicsCCSprite* Container::addFrame(Vec2 position, const std::string& name, const std::string& shape) {
    auto frame = GamePhysicsCCSprite::createWithType(position, name, shape);
    if (!frame) return nullptr;
    frame->addBodyToWorld(mWorld);
    frame->setTag(kTagContainerBg);
    frame->setScale(2);
    addChild(frame, 100);
    if (!mContainerBg) mContainerBg = frame;
    mFrames.push_back(frame);
    return frame;
}

void Container::destroyAllBricks() {
    // A mode without a world has to drop its own sprites and pointers in onTeardown.
    if (!mWorld) return;
    destroyAllBodies();
    mBall = nullptr;
    mBallHalo = nullptr;
    mContainerBg = nullptr;
    mBalls.clear();
    mHalos.clear();
    mFrames.clear();
}

void Container::placeBall(GamePhysicsCCSprite* ball) {
    followSprite(ball);
}

void Container::scrollPieces(float step, std::vector<Ptr<GamePhysicsCCSprite>>& passed) {
    scrollBodies(
        step, passed,
        [this](GamePhysicsCCSprite* sprite) {
            const int tag = sprite->getTag();
            if (tag == kTagContainerBg) followSprite(sprite);
            if (tag == kTagBall) placeBall(sprite);
            return tag == kTagContainerBg || tag == kTagBall;
        },
        [](GamePhysicsCCSprite*) {});
}

// ---- the frame the base walks -----------------------------------------------------------------------

void Container::walkFrame(float dt, float step) {
    if (!mWorld) return;
    for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
        auto* piece = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(body));
        if (!piece) continue;
        movePiece(piece, dt, step);
        // If the game ended while the pieces moved, the world step, the score and the refill are
        // skipped and the pieces marked so far are forgotten.
        if (mGameOver) {
            mLeaving.clear();
            return;
        }
        // Only marked here: destroying a body now would break the walk, which goes on from this
        // body's GetNext.
        if (hasLeftField(piece)) removePiece(piece);
    }

    stepWorld(dt);

    // By index over the live list: a hook that destroys a body drops its pairs, never leaves one dangling.
    const auto& contacts = mContactListener->getContacts();
    const unsigned worldStep = mContactListener->currentStep();
    for (size_t i = 0; i < contacts.size() && !mGameOver; ++i) {
        // A copy, since a hook may change the list while this contact is in use.
        const MyContact contact = contacts[i];
        if (mMeetsOnlyNew && contact.step != worldStep) continue;
        engine::Node* a = nodeForFixture(contact.fixtureA);
        engine::Node* b = nodeForFixture(contact.fixtureB);
        if (!a || !b) continue;
        const Meeting* meeting = meetingFor(a->getTag(), b->getTag());
        if (!meeting) continue;
        // The hook expects its arguments in the order the pair was registered. With ball and any
        // tag registered, a contact of block and ball is swapped so that the ball comes first.
        const bool inOrder = meeting->a == kAnyTag ? b->getTag() == meeting->b : a->getTag() == meeting->a;
        if (!inOrder) std::swap(a, b);
        // Stop ends the contact walk alone; the score, the removals and refill below still run.
        if (meeting->hook && meeting->hook(a, b) == Meet::Stop) break;
    }

    afterContacts(step);

    // Taken out first: onPieceGone may remove another piece; both buffers keep their room from frame to
    // frame.
    mGoing.swap(mLeaving);
    for (auto& piece : mGoing) {
        if (!piece->getBody()) continue;  // removed twice
        onPieceGone(piece.get());
        piece->destroyBrick();
    }
    mGoing.clear();
    refill();
}

void Container::movePiece(GamePhysicsCCSprite* piece, float /*dt*/, float step) {
    const int tag = piece->getTag();
    if (tag == kTagContainerBg)
        followSprite(piece);
    else if (tag == kTagBall)
        placeBall(piece);
    else
        scrollDown(piece, step);
}

bool Container::hasLeftField(const GamePhysicsCCSprite* piece) const {
    const int tag = piece->getTag();
    // At scale 1 a piece 100 high goes once its centre is below -100, when its top is already
    // under -50.
    return tag != kTagContainerBg && tag != kTagBall &&
           piece->getPositionY() < -piece->getContentSize().height;
}

void Container::scrollDown(GamePhysicsCCSprite* piece, float step) {
    piece->setPositionAndRotationFromSprite(piece->getPosition() - Vec2(0, step), piece->getRotation());
}

void Container::removePiece(GamePhysicsCCSprite* piece) {
    if (!piece) return;
    // Marked once however often it is asked for; the list holds a reference, so the piece stays
    // alive while it waits.
    for (const auto& p : mLeaving)
        if (p.get() == piece) return;
    mLeaving.emplace_back(piece);
}

void Container::eachPiece(const std::function<void(GamePhysicsCCSprite*)>& visit) const {
    // The next body is read after visit returns, so visit must not destroy the body it is given.
    for (b2Body* body = mWorld ? mWorld->GetBodyList() : nullptr; body; body = body->GetNext())
        if (auto* piece = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(body))) visit(piece);
}

void Container::onMeeting(int a, int b, MeetingHook hook) {
    // A pair already registered in either order is replaced, not doubled, and the new order
    // decides how the hook gets its two nodes.
    for (Meeting& m : mMeetings)
        if ((m.a == a && m.b == b) || (m.a == b && m.b == a)) {
            m = {a, b, std::move(hook)};
            return;
        }
    mMeetings.push_back({a, b, std::move(hook)});
}

void Container::ignoreMeeting(int a, int b) {
    onMeeting(a, b, [](engine::Node*, engine::Node*) { return Meet::Next; });
}

void Container::clearMeetings() {
    // This drops the constructor's ball rule too, so afterwards a ball's contacts do nothing until
    // a rule is registered again.
    mMeetings.clear();
}

Container::Meet Container::endGame(engine::Node* a, engine::Node*) {
    // With the constructor's rule a is the ball, so the burst appears where the ball is. A node
    // that is no sprite gives null, and onCrash then leaves the burst out.
    showGameOver(dynamic_cast<engine::Sprite*>(a));
    return Meet::Stop;
}

const Container::Meeting* Container::meetingFor(int a, int b) const {
    const Meeting* wildcard = nullptr;
    for (const Meeting& m : mMeetings) {
        // An exact pair wins wherever it stands in the list; a wildcard is only remembered, and
        // the first one registered is used if no exact pair turns up.
        if ((m.a == a && m.b == b) || (m.a == b && m.b == a)) return &m;
        if (!wildcard && ((m.a == a && m.b == kAnyTag) || (m.a == b && m.b == kAnyTag) ||
                          (m.a == kAnyTag && (m.b == a || m.b == b))))
            wildcard = &m;
    }
    return wildcard;
}

GamePhysicsCCSprite* Container::findBallContact() const {
    return dynamic_cast<GamePhysicsCCSprite*>(findContactWithTag(kTagBall));
}

bool Container::isAnyAncestorHidden() const {
    // Starts with the playfield itself, so hiding it counts too.
    for (const engine::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return true;
    return false;
}

namespace {
const char* const kCountdownKey = "countdown";
const char* const kCountdownGoKey = "countdown-go";
constexpr int kCountdownFrom = 3;
}  // namespace

void Container::runCountdown(float interval, float goDelay, std::function<void()> go, int quietSteps) {
    stopCountdown();
    // The count drops before it is shown: 3 gives "2" after the first interval, "1" after the
    // second and "GO!" after the third. One quiet step starts it at 4, and the 3 then leaves the
    // prompt standing.
    mCountdownLeft = kCountdownFrom + (quietSteps > 0 ? quietSteps : 0);
    schedule(
        kCountdownKey,
        [this, goDelay, go = std::move(go)](float) {
            if (--mCountdownLeft >= 1) {
                if (mCountdownLeft >= kCountdownFrom) return;  // a quiet step: the prompt stays
                const std::string text = std::to_string(mCountdownLeft);
                reportTip(true, text.c_str());
                return;
            }
            reportTip(true, "GO!");
            // Copied out first: unscheduling drops this callback and what it captured.
            auto then = go;
            const float delay = goDelay;
            unschedule(kCountdownKey);
            // A key of its own, so stopCountdown can still cancel play during the wait after
            // "GO!".
            scheduleOnce(
                kCountdownGoKey, [then](float) { then(); }, delay);
        },
        interval);
}

void Container::runDelayedStart(float delay) {
    stopCountdown();
    // Scheduled to repeat, not once, so that while the playfield is hidden the check comes round
    // again after each delay.
    schedule(
        kCountdownGoKey,
        [this](float) {
            if (isAnyAncestorHidden()) return;  // nobody could see play begin: wait until it shows
            Container* self = this;             // unscheduling drops this callback
            self->unschedule(kCountdownGoKey);
            self->playBegins();
        },
        delay);
}

void Container::stopCountdown() {
    unschedule(kCountdownKey);
    unschedule(kCountdownGoKey);
}
