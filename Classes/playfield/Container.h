// SPDX-License-Identifier: MIT
#pragma once
// Base of every mode's playfield. It owns the life cycle the scene drives, the game-over flag, the
// reports to the scene, one Box2D world with its contact collector (for the modes that want one), the
// ball and frame lists the colouring rule needs, and the common crash effect. A mode fills in hooks.
//
//   create (makePlayfield) -> init(): world, contact collector; the mode enables its input
//   initGame()      -> layOut() the still playfield, coloured (the menu preview stops here)
//   onStartGame()   -> initGame(), schedule the update, report reset and the prompt, onShown(), then
//                      wait for input (paused) or run the countdown; play begins with onPlay()
//   update(dt)      -> tick(dt) while playing and not over
//   showGameOver(s) -> once per run: onCrash(s) (the burst and shake), report game over, pause
//   onRestartGame() -> restartGame(): onTeardown(), every body destroyed, lay out again; wait or count
#include <box2d/box2d.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/layer.h"
#include "engine/sprite.h"
#include "playfield/GameContainerListener.h"
#include "playfield/ModeRecord.h"
#include "playfield/PhysicsField.h"

class Container : public engine::Layer, public PhysicsField {
  public:
    ~Container() override;

    // --- what the scene calls ----------------------------------------------------------------------------
    virtual GameContainerListener* getGameContainerListener() { return mListener; }
    virtual void setGameContainerListener(GameContainerListener* l) { mListener = l; }
    virtual void restartGame();
    virtual void onRestartGame();
    virtual void onStartGame();
    virtual void initGame();
    // Ends the run once, whatever else happens in that frame: onCrash(sprite), onGameOver, pause.
    virtual void showGameOver(engine::Sprite* sprite);
    virtual engine::Ref* createRandomLine() { return nullptr; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void setGameColor(const engine::Color3B& colour);

    // The playfield plays its row: the prompt, the start, the banner rule.
    void setModeRecord(const ModeRecord* record) {
        mRecord = record;
        if (record) mStart = record->start;
    }
    const ModeRecord* getModeRecord() const { return mRecord; }
    bool isGameOver() const { return mGameOver; }
    bool isPlaying() const { return mPlaying; }  // the countdown is over or the first input came
    // A game in play when the app went to the background waits, with the resume hint, for a touch.
    bool isHeldAfterBackground() const { return mHeldAfterBackground; }
    // A mode that pauses itself when its finger lifts is resumed by its own touch, not by any touch.
    virtual bool resumesByItsOwnTouch() const { return false; }
    const PlayStart& getPlayStart() const { return mStart; }
    bool promptsOnRetry() const { return mPromptOnRetry; }
    // The start prompt in the host user's language; null when the mode shows none.
    const char* prompt() const;
    // The picture shown as the prompt instead of a text (PANEL's panel), in the same language; or null.
    const char* promptImage() const;

    GamePhysicsCCSprite* getBall() const { return mBall; }
    GamePhysicsCCSprite* getContainerBg() const { return mContainerBg; }
    const std::vector<GamePhysicsCCSprite*>& getBalls() const { return mBalls; }
    engine::Node* getBatchNode() const { return mBatchNode.get(); }

  protected:
    Container();

    // --- hooks of a mode ---------------------------------------------------------------------------------
    // Builds the still playfield (balls hidden). Runs at the preview, the start and every retry.
    virtual void layOut() {}
    // The playfield is shown for play (start and retry), before it waits: by default the balls appear.
    virtual void onShown();
    // Play begins: the countdown is over, or the mode's input called beginPlay().
    virtual void onPlay() {}
    // One frame of play; not called before play begins nor after the game over.
    virtual void tick(float /*dt*/) {}
    // The run ends: by default the coloured burst at `sprite` and the shake of the scene.
    virtual void onCrash(engine::Sprite* sprite);
    // Before a retry destroys every body and lays out again: drop what layOut() added without a body.
    virtual void onTeardown() {}
    // After setGameColor: recolour what the mode tints without a body (bars, bands, platforms).
    virtual void onGameColor(const engine::Color3B& /*colour*/) {}

    // --- the frame the base walks ----------------------------------------------------------------------
    // walkFrame(dt, step) runs one frame of the bodied pieces, in this order:
    //   1. movePiece(piece, dt, step) for each bodied piece, in the world's body order; a game over ends the
    //      frame at once;
    //   2. the world steps;
    //   3. each touching pair, in the order contacts began (only those that began in this step when
    //      mMeetsOnlyNew), goes to its meeting hook, until the game is over or a hook says Stop;
    //   4. afterContacts(step): the frame's distance is covered (score it here);
    //   5. the pieces that hasLeftField() after their move, and those given to removePiece(), are
    //      destroyed, onPieceGone() first;
    //   6. refill() asks for the next pieces (also in the game-over frame: a mode that must not refill
    //      then asks isGameOver()).
    // A mode whose frame needs none of this (no bodies) just writes tick().
    void walkFrame(float dt, float step);

    // Moves one piece for this frame. By default a frame's body follows its sprite, a ball is placed by
    // placeBall(), and every other piece comes down by `step` (scrollDown).
    virtual void movePiece(GamePhysicsCCSprite* piece, float dt, float step);
    // Whether a moved piece has left the field for good. By default: any piece but a ball or a frame,
    // once wholly below the bottom edge (its unscaled height under y = 0).
    virtual bool hasLeftField(const GamePhysicsCCSprite* piece) const;
    // The contacts are judged; the pieces that left are still there.
    virtual void afterContacts(float /*step*/) {}
    // A piece is about to be destroyed by the walk (the mode forgets it if it holds it).
    virtual void onPieceGone(GamePhysicsCCSprite* /*piece*/) {}
    // The end of the walk: make the next pieces.
    virtual void refill() {}

    // What a meeting hook says: go on with the next contact, or stop this frame's contact walk.
    enum class Meet { Next, Stop };
    using MeetingHook = std::function<Meet(engine::Node* a, engine::Node* b)>;
    static constexpr int kAnyTag = std::numeric_limits<int>::min();  // not a tag a node can carry
    // The hook for a piece of tag `a` touching one of tag `b` (kAnyTag: any other); it gets the piece of
    // tag `a` first. The exact pair wins over a wildcard; registering a pair again replaces its hook.
    // Unregistered pairs are left alone. Out of the box a ball touching anything ends the game.
    void onMeeting(int a, int b, MeetingHook hook);
    // The pair touches harmlessly (a ball and the frame that only walls the field, say).
    void ignoreMeeting(int a, int b);
    // No meeting hooks at all, the ball's default one included.
    void clearMeetings();
    // The game-over hook: the piece of tag `a` (a ball) crashes.
    Meet endGame(engine::Node* a, engine::Node* b);

    // The piece comes down by `step`, keeping the sway or spin its own actions give it.
    static void scrollDown(GamePhysicsCCSprite* piece, float step);
    // The piece goes at the end of this frame's walk, after the contacts (safe from a meeting hook).
    void removePiece(GamePhysicsCCSprite* piece);
    // Every bodied piece, in the world's body order; `visit` may removePiece() but not destroy.
    void eachPiece(const std::function<void(GamePhysicsCCSprite*)>& visit) const;

    // --- what a mode calls -------------------------------------------------------------------------------
    // For modes that start on input: the first call begins play, later ones resume a paused playfield.
    // False (and nothing happens) once the game is over.
    bool beginPlay();
    // Reports to the scene; each is safe without a listener. Scores stop at the game over.
    void reportScore(int delta);
    void reportTip(bool visible, const char* text);
    void reportResumeHint(bool visible);
    void showPrompt();  // the prompt as the tip, or the tip hidden when the mode has none
    // A piece the finger holds is hidden under it on a phone; a mouse hides nothing, so it stays shown.
    static void setHeld(engine::Node* piece, bool held);

    // The spinning, haloed ball: frame getBallName(), `shapeName`, drawn `height` points high, static
    // body, tag 1001, z 101, halo hidden. The first ball is mBall / mBallHalo; every ball joins mBalls.
    GamePhysicsCCSprite* createBall(engine::Vec2 position, const std::string& shapeName, float height);
    // The frame "container_bg.png" with shape "container_bg" at (320,568), scale 2, tag 1000, z 100.
    GamePhysicsCCSprite* createContainerBg();
    // A bodied frame sprite of any picture and shape, tag 1000, z 100, scale 2; joins mFrames.
    GamePhysicsCCSprite* addFrame(engine::Vec2 position, const std::string& frame, const std::string& shape);
    // destroyBrick() on every sprite that owns a body of the world; forgets the balls and frames.
    void destroyAllBricks();
    // The contact rule: the first touching pair, in order, with a ball (tag 1001) on either side.
    // Returns that ball, or null.
    GamePhysicsCCSprite* findBallContact() const;
    // Moves every bodied piece down by `step` points (keeping the sway or spin its own actions gave it),
    // keeps the frames' bodies in place and places each ball with placeBall(). Pieces that left the
    // bottom are added to `passed` for the caller to destroy after its contact walk.
    void scrollPieces(float step, std::vector<engine::Ptr<GamePhysicsCCSprite>>& passed);
    // Where a ball's sprite and body stand this frame, before the world steps. By default the body
    // follows the sprite (the finger moved the sprite); modes that steer the body override it.
    virtual void placeBall(GamePhysicsCCSprite* ball);
    // Newest entry of mLines as T (null when empty or of another type).
    template <class T>
    T* newestLine() const {
        return mLines.empty() ? nullptr : dynamic_cast<T*>(mLines.back().get());
    }
    bool isAnyAncestorHidden() const;
    // The countdown the timed modes open with: the tip shows "2", "1" and "GO!", one `interval` apart,
    // and `go` runs `goDelay` after "GO!". Starting it again (a retry) drops one still running. It is one
    // of the playfield's own callbacks, so it runs only while the playfield is not paused. `quietSteps`
    // intervals pass first with the prompt still up.
    void runCountdown(float interval, float goDelay, std::function<void()> go, int quietSteps = 0);
    // Play begins `delay` seconds from now, with no countdown shown; while the playfield is hidden it waits
    // on, a `delay` at a time.
    void runDelayedStart(float delay);
    void stopCountdown();

    PlayStart mStart;  // the row's; a playfield made without one waits for input
    // Set in a mode's constructor.
    bool mWantsWorld = true;     // false: the mode steps no world of its own
    bool mPromptOnRetry = true;  // false: a retry leaves the tip as the last game's input left it
    bool mMeetsOnlyNew = false;  // true: a pair meets once, in the step it began to touch

    GameContainerListener* mListener = nullptr;
    const ModeRecord* mRecord = nullptr;
    engine::Ptr<engine::Node> mBatchNode;  // a sprite batch node of "elements-dual.png" (DUALLINE)
    GamePhysicsCCSprite* mBall = nullptr;
    engine::Sprite* mBallHalo = nullptr;
    GamePhysicsCCSprite* mContainerBg = nullptr;
    std::vector<GamePhysicsCCSprite*> mBalls;   // every ball, mBall first
    std::vector<engine::Sprite*> mHalos;        // their halos, in the same order
    std::vector<GamePhysicsCCSprite*> mFrames;  // every frame, mContainerBg first
    std::vector<engine::Ptr<engine::Ref>> mLines;
    std::vector<engine::Ptr<engine::Ref>> mLines2;

    bool mGameOver = false;
    bool mPlaying = false;

  private:
    struct Meeting {
        int a;
        int b;
        MeetingHook hook;
    };
    const Meeting* meetingFor(int a, int b) const;
    std::vector<Meeting> mMeetings;
    std::vector<engine::Ptr<GamePhysicsCCSprite>> mLeaving;  // destroyed at the end of the walk
    std::vector<engine::Ptr<GamePhysicsCCSprite>> mGoing;    // the ones being destroyed now

    void startPlayAfterLayout(bool retry);
    void playBegins();  // the countdown ended, the wait ran out or the first input came
    void holdAfterBackground();
    void releaseHold();
    int mCountdownLeft = 0;
    bool mHeldAfterBackground = false;
    bool mHeldSelf = false;                             // the playfield ran when it was held
    std::vector<engine::Ptr<engine::Node>> mHeldNodes;  // its pieces the hold paused, to resume

    // Asked before every mode's own touch handlers; it never claims the touch, so the same touch plays on.
    struct ResumeGate : engine::TargetedTouchDelegate {
        Container* field = nullptr;
        bool touchBegan(engine::Touch*) override;
    } mResumeGate;
};

// Posted by the app as it goes to the background.
inline constexpr const char* kNotificationEnterBackground = "app-did-enter-background";
