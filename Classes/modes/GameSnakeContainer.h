// SPDX-License-Identifier: MIT
#pragma once
// SNAKE, mode 44: a snake of balls steps one cell every 0.15 s across a grid of 21 x 37 cells of 30
// points; swipes turn it. A numbered food ball adds that many balls to the tail. Numbered blocks of
// 3 x 3 or 5 x 5 cells appear every 4 s, up to 10: running into one costs the head ball, scores a point
// and lowers the number, a block at 0 goes. Leaving the grid, running into the body, or meeting a block
// with no ball behind the head ends the run. No physics.
//
//   initGame (lone head mid-grid, count "0") --first touch-move--> playing (food, steps, blocks)
//      playing --wall, body or last ball--> over --retry--> lone head again, waiting for a swipe
#include <vector>

#include "modes/GameBVBCCSprite.h"
#include "modes/LineBVBSprite.h"
#include "playfield/Container.h"

class GameSnakeContainer : public Container {
  public:
    enum Direction { kNone = -1, kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };
    static constexpr int kColumns = 21;
    static constexpr int kRows = 37;
    static constexpr float kCell = 30;
    static constexpr float kSwipe = 100;  // finger travel from the touch's start that turns the snake
    static constexpr float kStepTime = 0.15f;
    static constexpr float kBlockTime = 4.0f;
    static constexpr int kBlockLimit = 10;

    GameSnakeContainer();
    bool init() override;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    void moveSnake();
    void checkPosAndCreateBall();
    void checkPosAndCreateBlock();
    void addBallT2Last(int count);
    void updateBallCount(int n);

    engine::Vec2 cellCentre(int column, int row) const;
    // What covers a cell: a ball, the food or a block; null when empty or outside the grid.
    engine::Node* at(int column, int row) const;
    GameBVBCCSprite* getHead() const { return mHead; }
    const std::vector<engine::Ptr<GameBVBCCSprite>>& getBody() const { return mBody; }
    int getLength() const { return mLength; }
    int getDirection() const { return mDirection; }
    int getBlockCount() const { return mBlockCount; }
    int getFoodCount() const { return mFoodCount; }
    LineBVBSprite* getFood() const { return mFood; }
    // For tests and the benchmark: steer without a swipe (no reversal check), place pieces by hand.
    void setDirection(int d) { mDirection = mMoved = d; }
    LineBVBSprite* createBall(int column, int row, int value);
    LineBVBSprite* createBlock(int column, int row, int kind, int value = -1);
    void clearBlock(LineBVBSprite* block);
    // The colour a block shows for the style colour it drew: apart from the chain's and the food's green.
    static engine::Color3B blockColourFor(const engine::Color3B& drawn);
    // White digits where they stand out 3:1 on the block, black ones otherwise.
    static engine::Color3B digitColourOn(const engine::Color3B& block);
    // Whether the cells `half` rows below and above (column, row) show wholly under the score band.
    bool inView(int column, int row, int half) const;
    // Where a spawn's scan starts: a random cell, one under the band taken into the rows below it.
    int spawnStart() const;
    void clearFood();

  protected:
    virtual void initHead();
    static float visibleBottom();
    void layOut() override;
    void onPlay() override;
    void onTeardown() override;
    void onCrash(engine::Sprite* sprite) override;

    int cellIndex(int column, int row) const { return column * kRows + row; }
    bool inGrid(int column, int row) const {
        return column >= 0 && column < kColumns && row >= 0 && row < kRows;
    }
    void setBlockApart(LineBVBSprite* block);
    void record(engine::Node* node, int column, int row);
    void clearCell(int column, int row, const engine::Node* node);
    GameBVBCCSprite* makeBall(engine::Vec2 position, float size, int z);
    engine::Vec2 effectPos(engine::Vec2 p) const;
    void contactEffect(int count, engine::Vec2 p, const char* file);
    void turn(int direction);
    void keepCountUpright();
    // From cell number `start` (row x 21 + column) upward, wrapping, the first that `fits`; -1 when none.
    template <class Fits>
    int scan(int start, Fits fits) const;

    std::vector<engine::Node*> mGrid;  // kColumns x kRows, column major
    engine::Vec2 mOrigin;              // centre of cell (0, 0)
    std::vector<engine::Ptr<GameBVBCCSprite>> mBody;
    GameBVBCCSprite* mHead = nullptr;
    LineBVBSprite* mFood = nullptr;
    int mDirection = kNone;
    int mMoved = kNone;  // the way the last step went: a turn back onto it is refused
    int mLength = 1;
    int mBlockCount = 0;
    int mFoodCount = 0;
    bool mTouchDown = false;
    engine::Vec2 mTouchStart;
};
