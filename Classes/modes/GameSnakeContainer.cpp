// SPDX-License-Identifier: MIT
#include "modes/GameSnakeContainer.h"

#include <cmath>

#include "base/AudioManager.h"
#include "base/GameTexts.h"
#include "base/StyleColors.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr int kTagFrame = 1000;
constexpr int kCellNumbers = 776;  // numbers 0..775 start a scan; the top-right cell never does
constexpr float kCountLabel = 24;  // points
const engine::Color3B kSnakeColour(173, 203, 33);
const char* const kStepKey = "snake-step";
// The score band covers the top of the design from here up: nothing spawns where it would hide.
constexpr float kBandBottom = 1001;
// A block drawn in the chain's own green would read as more snake: it takes the table's blue.
const engine::Color3B kBlockForChainColour(33, 121, 203);
const char* const kBlockKey = "snake-block";

// edge.png: a wall kMargin texels thick round a grid of kCellTexels cells, 21 x 37 of them.
constexpr int kEdgeW = 640, kEdgeH = 1120, kMargin = 5, kCellTexels = 30, kCorner = 9;

// The board's frame as the picture shows it over the white board, in the picture's texels (y up): the
// wall's bands cut from the picture, and each faint cell line as the opaque grey it makes over white.
// The picture drawn whole is almost all see-through and filled the whole screen a second time each frame.
// Null when the picture is not the one laid out here; the caller then draws it whole.
engine::Ptr<engine::Node> boardFrame(engine::Sprite* edge) {
    engine::Texture2D* texture = edge->getTexture();
    if (!texture || texture->getPixelsWide() != kEdgeW || texture->getPixelsHigh() != kEdgeH ||
        edge->getTextureRect().size != engine::Size(kEdgeW, kEdgeH))
        return nullptr;
    // A line texel over white, as the alpha blend rounds it.
    const uint8_t* line =
        texture->getPixels().data() + (size_t(kMargin + kCellTexels) * kEdgeW + kEdgeW / 2) * 4;
    // The texel read lies in the first cell line below the top and in column 320, midway between
    // the upright lines at 305 and 335, so it shows a single line and no crossing.
    const int a = line[3];
    // Adding 127 rounds to the nearest value: black at alpha 51 gives (255 * 204 + 127) / 255 =
    // 204. The result holds over white alone; another background would need other greys.
    auto over = [&](int c) { return uint8_t((c * a + 255 * (255 - a) + 127) / 255); };
    const engine::Color4B grey(over(line[0]), over(line[1]), over(line[2]), 255);

    auto frame = engine::Node::create();
    frame->setContentSize({kEdgeW, kEdgeH});
    auto band = [&](int x, int y, int w, int h) {  // y counted from the picture's top
        auto piece =
            engine::Sprite::createWithTexture(texture, engine::Rect(float(x), float(y), float(w), float(h)));
        if (!piece) return;
        piece->setAnchorPoint({0, 0});
        piece->setPosition({float(x), float(kEdgeH - y - h)});
        frame->addChild(piece);
    };
    band(0, 0, kEdgeW, kCorner);  // the rounded corners and the lines' ends lie in these bands
    band(0, kEdgeH - kCorner, kEdgeW, kCorner);
    band(0, kCorner, kMargin, kEdgeH - 2 * kCorner);
    band(kEdgeW - kMargin, kCorner, kMargin, kEdgeH - 2 * kCorner);
    auto strip = [&](float x, float y, float w, float h) {
        if (auto l = engine::LayerColor::create(grey, w, h)) {
            l->setPosition({x, y});
            frame->addChild(l);
        }
    };
    // Lines stand at 35, 65 and so on up to 605: 20 lines part 21 columns, and the wall at 635
    // gets none. Being opaque, they can cross the level ones without a darker spot.
    for (int x = kMargin + kCellTexels; x < kEdgeW - kMargin; x += kCellTexels)
        strip(float(x), kCorner, 1, kEdgeH - 2 * kCorner);
    for (int y = kMargin + kCellTexels; y < kEdgeH - kMargin; y += kCellTexels)
        strip(kMargin, float(kEdgeH - y - 1), kEdgeW - 2 * kMargin, 1);
    return frame;
}
}  // namespace

GameSnakeContainer::GameSnakeContainer() {
    mWantsWorld = false;
    mPromptOnRetry = false;  // the player has swiped before
}

bool GameSnakeContainer::init() {
    if (!Container::init()) return false;
    setContentSize(engine::Director::getInstance().getVisibleSize());
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- layout -------------------------------------------------------------------------------------------

// The board spans the visible height, which on a tall screen starts below the playfield's own origin.
float GameSnakeContainer::visibleBottom() {
    return engine::Director::getInstance().getVisibleOrigin().y;
}

void GameSnakeContainer::layOut() {
    removeAllChildren(true);  // a second layout replaces the board instead of stacking another
    mDirection = mMoved = kNone;
    mTouchDown = false;
    mLength = 1;
    mBlockCount = mFoodCount = 0;
    mFood = nullptr;
    mLines.clear();
    mBody.clear();
    if (auto white = engine::LayerColor::create({255, 255, 255, 255}, getContentSize().width,
                                                getContentSize().height)) {
        white->setPosition({0, visibleBottom()});
        addChild(white, 0);
    }
    initHead();
}

void GameSnakeContainer::initHead() {
    const engine::Size size = getContentSize();
    if (auto edge = engine::Sprite::create("edge.png")) {
        engine::Ptr<engine::Node> frame = boardFrame(edge.get());
        if (!frame) frame = edge;
        frame->setAnchorPoint({0, 0});
        frame->setPosition({(size.width - 640) / 2, visibleBottom() + (size.height - 1120) / 2});
        if (frame->getContentSize().width > 0 && frame->getContentSize().height > 0) {
            frame->setScaleX(640 / frame->getContentSize().width);
            frame->setScaleY(1120 / frame->getContentSize().height);
        }
        frame->setTag(kTagFrame);
        addChild(frame, 0);
    }
    // The centre of cell (0, 0), bottom left: half a 30 point cell inside the 630 x 1110 grid. On
    // a board 640 wide, x is 5 + 15 = 20.
    mOrigin = {(size.width - 630) / 2 + 15, visibleBottom() + (size.height - 1110) / 2 + 15};
    mGrid.assign(kColumns * kRows, nullptr);

    // Cell (10, 18) is the exact middle of 21 x 37. The head is the first ball made, so it is the
    // front of mBody.
    mHead = makeBall(cellCentre(10, 18), kCell, 101);
    if (!mHead) return;
    mHead->mIsHead = true;
    mHead->mColumn = 10;
    mHead->mRow = 18;
    record(mHead, 10, 18);
    addBallT2Last(mLength - 1);
    updateBallCount(mLength - 1);
}

void GameSnakeContainer::onTeardown() {
    unschedule(kStepKey);
    unschedule(kBlockKey);
    mBody.clear();
    mHead = nullptr;
    mFood = nullptr;
    removeAllChildren(true);
}

void GameSnakeContainer::onPlay() {
    checkPosAndCreateBall();
    schedule(
        kStepKey, [this](float) { moveSnake(); }, kStepTime);
    schedule(
        kBlockKey, [this](float) { checkPosAndCreateBlock(); }, kBlockTime);
}

void GameSnakeContainer::onCrash(engine::Sprite*) {
    // touchEnded leaves the flag up once the game is over, so it is lowered here.
    mTouchDown = false;
    Container::onCrash(nullptr);  // the burst was the snake's own: the shake alone
}

Vec2 GameSnakeContainer::cellCentre(int column, int row) const {
    return mOrigin + Vec2(kCell * column, kCell * row);
}

// Null means an empty cell, a cell off the board or a grid not yet filled, so callers that must
// tell these apart ask inGrid as well.
engine::Node* GameSnakeContainer::at(int column, int row) const {
    return inGrid(column, row) && !mGrid.empty() ? mGrid[cellIndex(column, row)] : nullptr;
}

void GameSnakeContainer::record(engine::Node* node, int column, int row) {
    if (inGrid(column, row)) mGrid[cellIndex(column, row)] = node;
}

// With a node given, the cell is emptied just when it still names that node, so a ball leaving a
// cell cannot wipe out a piece recorded there since. Without one it is emptied in any case.
void GameSnakeContainer::clearCell(int column, int row, const engine::Node* node) {
    if (inGrid(column, row) && (!node || mGrid[cellIndex(column, row)] == node))
        mGrid[cellIndex(column, row)] = nullptr;
}

// Appends to mBody, so the order of the calls is the order of the chain. The ball is not yet in
// mGrid: initHead records the head, and a step records the others.
GameBVBCCSprite* GameSnakeContainer::makeBall(Vec2 position, float size, int z) {
    Ptr<GameBVBCCSprite> ball = GameBVBCCSprite::createWithType(position, getBallName(), "ball_arcade");
    if (!ball) return nullptr;
    ball->setTag(kTagBall);
    if (ball->getContentSize().height > 0) ball->setScale(size / ball->getContentSize().height);
    setBallColor(ball.get(), kSnakeColour);
    addChild(ball, z);
    mBody.push_back(ball);
    return ball.get();
}

// New balls lie on the last ball, sharing its cell. They unfold by themselves, because a step
// gives each ball the cell the one ahead left: with two added, the old tail leaves the stack
// first, then the first new ball.
void GameSnakeContainer::addBallT2Last(int count) {
    for (int i = 0; i < count && !mBody.empty(); ++i) {
        GameBVBCCSprite* last = mBody.back().get();
        GameBVBCCSprite* ball = makeBall(last->getPosition(), kCell, 100);
        if (!ball) return;
        ball->mColumn = last->mColumn;
        ball->mRow = last->mRow;
    }
}

void GameSnakeContainer::updateBallCount(int n) {
    engine::Label* label = mHead ? mHead->countLabel(kCountLabel) : nullptr;
    if (!label) return;
    label->setString(std::to_string(n));
    keepCountUpright();
}

void GameSnakeContainer::keepCountUpright() {
    engine::Node* label = mHead ? mHead->getChildByTag(GameBVBCCSprite::kTagCountLabel) : nullptr;
    if (!label || mHead->getScale() <= 0) return;
    // The head turns to face its way; its number stays above it, upright.
    const engine::Size size = mHead->getContentSize();
    // Measured in the head's own unscaled units: half its height, then 14 points (half the number
    // plus 2) divided by the scale that drawing multiplies back in.
    const float d = (size.height / 2) + (kCountLabel * 0.5f + 2) / mHead->getScale();
    const float a = mHead->getRotation() * 3.14159265f / 180;
    // Turns the offset against the head's rotation. Facing right, a = pi / 2 puts the label at d
    // to the left in the head's own axes, which is up on the screen.
    label->setPosition({size.width / 2 - d * std::sin(a), size.height / 2 + d * std::cos(a)});
    label->setRotation(-mHead->getRotation());
}

// ---- the finger -----------------------------------------------------------------------------------------

bool GameSnakeContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || mTouchDown) return false;
    mTouchDown = true;
    mTouchStart = convertToNodeSpace(touch->getLocation());
    return true;
}

void GameSnakeContainer::turn(int direction) {
    // Indexed by direction in the order left, right, up, down, as kDc, kDr and kFacing in
    // moveSnake are; a change of that order has to reach all four tables.
    static constexpr int kOpposite[4] = {kRight, kLeft, kDown, kUp};
    // Judged against the way the snake last went, so two quick turns in one step cannot fold it back.
    if (mMoved >= 0 && kOpposite[mMoved] == direction) return;
    mDirection = direction;
}

void GameSnakeContainer::touchMoved(engine::Touch* touch) {
    if (isGameOver() || !mHead) return;
    const Vec2 d = convertToNodeSpace(touch->getLocation()) - mTouchStart;
    const float ax = std::fabs(d.x), ay = std::fabs(d.y);
    if (d.x > kSwipe && ax >= ay)
        turn(kRight);
    else if (d.x < -kSwipe && ax >= ay)
        turn(kLeft);
    else if (d.y > kSwipe && ax <= ay)
        turn(kUp);
    else if (d.y < -kSwipe && ax <= ay)
        turn(kDown);
    if (!isPlaying()) reportTip(false, "");
    beginPlay();
}

void GameSnakeContainer::touchEnded(engine::Touch*) {
    if (!isGameOver() && mHead) mTouchDown = false;
}

// ---- the step -------------------------------------------------------------------------------------------

Vec2 GameSnakeContainer::effectPos(Vec2 p) const {
    switch (mDirection) {
        case kLeft:
            return p + Vec2(-15, 0);
        case kRight:
            return p + Vec2(15, 0);
        case kUp:
            return p + Vec2(0, 15);
        case kDown:
            return p + Vec2(0, -15);
        default:
            return p;
    }
}

void GameSnakeContainer::contactEffect(int count, Vec2 p, const char* file) {
    if (auto burst = engine::ParticleSystem::create(file)) {
        burst->setTotalParticles(count);
        const engine::Color3B c = getStyleTableColor(getRandomCount(kStyleCount));
        const engine::Color4F colour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        burst->setStartColor(colour);
        burst->setEndColor(colour);
        burst->setPosition(p);
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, 100);
    }
}

void GameSnakeContainer::moveSnake() {
    if (mBody.empty() || !mHead || isGameOver()) return;
    static constexpr int kDc[4] = {-1, 1, 0, 0}, kDr[4] = {0, 0, 1, -1};
    static constexpr float kFacing[4] = {-90, 90, 0, 180};
    int c = mHead->mColumn, r = mHead->mRow;
    if (mDirection >= 0) c += kDc[mDirection], r += kDr[mDirection];
    const float facing = mDirection >= 0 ? kFacing[mDirection] : 0;

    if (!inGrid(c, r)) {
        contactEffect(30, effectPos(mHead->getPosition()), "explodeEffect.plist");
        AudioManager::playEffect("sound/score.mp3");
        showGameOver(nullptr);
        return;
    }
    // The cast gives null for an empty cell and for the snake's own balls; running into itself is
    // judged after the move instead.
    auto* piece = dynamic_cast<LineBVBSprite*>(at(c, r));
    if (piece && piece->getTag() == kBVBSnakeFood) {
        const int v = piece->getValue();
        // A head alone eating a 5 becomes six balls with 5 shown. The new balls join before the
        // shift below, so they already take part in this step.
        mLength += v;
        updateBallCount(mLength - 1);
        addBallT2Last(v);
        AudioManager::playEffect("sound/coin.mp3");
        clearFood();
        checkPosAndCreateBall();
    } else if (piece && (piece->getTag() == kBVBSmallBlock || piece->getTag() == kBVBBigBlock)) {
        // Keeps the lost head alive after it leaves mBody and its parent: its position and cell
        // are still read below.
        Ptr<GameBVBCCSprite> old = mBody.front();
        mBody.erase(mBody.begin());
        clearCell(old->mColumn, old->mRow, old.get());
        old->removeFromParent(true);
        mHead = nullptr;
        --mLength;
        reportScore(32);
        const Vec2 burstAt = effectPos(old->getPosition());
        // Losing the last ball ends the game before the block's value drops, so breaking a block
        // of 3 takes at least four balls: three are lost and one goes on.
        if (mBody.empty()) {
            contactEffect(20, burstAt, "explodeEffect.plist");
            AudioManager::playEffect("sound/score.mp3");
            showGameOver(nullptr);
            return;
        }
        mHead = mBody.front().get();
        mHead->mIsHead = true;
        updateBallCount(mLength - 1);
        piece->setScore(piece->getValue() - 1);
        contactEffect(20, burstAt, "explodeEffect.plist");
        AudioManager::playEffect("sound/score.mp3");
        if (piece->getValue() <= 0) clearBlock(piece);
        // The snake does not enter the block: it closes up into the place of the ball it lost.
        c = old->mColumn;
        r = old->mRow;
    }

    // Every ball leaves its cell, then every ball enters its new one, so stacked tail balls stay recorded.
    for (auto& ball : mBody) clearCell(ball->mColumn, ball->mRow, ball.get());
    // The head takes (c, r) and each other ball takes the cell the one ahead has left: balls at
    // columns 5, 4, 3 moving right end at 6, 5, 4.
    int nextC = c, nextR = r;
    for (auto& ball : mBody) {
        const int leftC = ball->mColumn, leftR = ball->mRow;
        ball->mColumn = nextC;
        ball->mRow = nextR;
        ball->setPosition(cellCentre(nextC, nextR));
        nextC = leftC;
        nextR = leftR;
    }
    for (auto& ball : mBody) record(ball.get(), ball->mColumn, ball->mRow);
    mHead->setRotation(facing);
    keepCountUpright();
    for (size_t i = 1; i < mBody.size(); ++i) {
        const Vec2 d = mBody[i - 1]->getPosition() - mBody[i]->getPosition();
        // The angle towards the ball ahead, clockwise from up, in degrees; stacked balls have no
        // direction between them and get 0.
        mBody[i]->setRotation(d.x == 0 && d.y == 0 ? 0 : std::atan2(d.x, d.y) * 57.29578f);
    }
    if (mDirection >= 0) mMoved = mDirection;

    // Checked after the shift, so following the tail into the cell it has just left is allowed.
    for (size_t i = 1; i < mBody.size(); ++i) {
        if (mBody[i]->mColumn != c || mBody[i]->mRow != r) continue;
        contactEffect(20, effectPos(mBody[i]->getPosition()), "explodeEffect.plist");
        AudioManager::playEffect("sound/score.mp3");
        showGameOver(nullptr);
        return;
    }
}

// ---- food and blocks --------------------------------------------------------------------------------

template <class Fits>
int GameSnakeContainer::scan(int start, Fits fits) const {
    // Wraps past 775 to 0 and tries each number once. Number 388 is column 388 % 21 = 10, row 388
    // / 21 = 18, the head's starting cell.
    for (int k = 0; k < kCellNumbers; ++k) {
        const int n = (start + k) % kCellNumbers;
        if (fits(n % kColumns, n / kColumns)) return n;
    }
    return -1;  // back at the start after wrapping: no room this time
}

bool GameSnakeContainer::inView(int column, int row, int half) const {
    const float low = cellCentre(column, row - half).y - kCell / 2;
    const float high = cellCentre(column, row + half).y + kCell / 2;
    return low >= 0 && high <= kBandBottom;
}

int GameSnakeContainer::spawnStart() const {
    const int draw = getRandomCount(kCellNumbers);
    int shownRows = 0;
    while (shownRows < kRows && inView(0, shownRows, 0)) ++shownRows;
    const int shown = shownRows * kColumns;
    // A start under the band would wrap to the grid's first free corner cell every time: spread it out.
    return draw < shown || shown == 0 ? draw : draw % shown;
}

engine::Color3B GameSnakeContainer::blockColourFor(const engine::Color3B& drawn) {
    return drawn == kSnakeColour ? kBlockForChainColour : drawn;
}

engine::Color3B GameSnakeContainer::digitColourOn(const engine::Color3B& block) {
    const engine::Color3B white(255, 255, 255), black(0, 0, 0);
    return contrastRatio(white, block) >= kKillerContrast ? white : black;
}

void GameSnakeContainer::checkPosAndCreateBall() {
    if (mFoodCount >= 1) return;
    const int n = scan(spawnStart(), [this](int c, int r) { return at(c, r) == nullptr && inView(c, r, 0); });
    if (n < 0) return;  // no food until there is room and the next is due
    createBall(n % kColumns, n / kColumns, getRandomCount(35) + 5);
}

LineBVBSprite* GameSnakeContainer::createBall(int column, int row, int value) {
    Ptr<LineBVBSprite> food = LineBVBSprite::createWithType(cellCentre(column, row), kBVBSnakeFood, value);
    if (!food) return nullptr;
    if (food->getContentSize().height > 0) food->setScale(kCell / food->getContentSize().height);
    food->fitLabel(22);
    food->mColumn = column;
    food->mRow = row;
    addChild(food, 105);
    record(food.get(), column, row);
    mFood = food.get();
    mFoodCount = 1;
    return food.get();
}

void GameSnakeContainer::clearFood() {
    if (!mFood) return;
    clearCell(mFood->mColumn, mFood->mRow, mFood);
    mFood->removeFromParent(true);
    mFood = nullptr;
    mFoodCount = 0;
}

void GameSnakeContainer::checkPosAndCreateBlock() {
    if (mBlockCount >= kBlockLimit) return;
    const bool big = getRandomCount(2) == 1;
    const int half = big ? 2 : 1;
    const int n = scan(spawnStart(), [this, half](int c, int r) {
        if (!inView(c, r, half)) return false;
        for (int dc = -half; dc <= half; ++dc)
            for (int dr = -half; dr <= half; ++dr)
                if (!inGrid(c + dc, r + dr) || at(c + dc, r + dr)) return false;
        return true;
    });
    if (n < 0) return;
    createBlock(n % kColumns, n / kColumns, big ? kBVBBigBlock : kBVBSmallBlock);
}

LineBVBSprite* GameSnakeContainer::createBlock(int column, int row, int kind, int value) {
    const bool big = kind == kBVBBigBlock;
    const int draw = getRandomCount(9);
    if (value < 0) {
        if (!big)
            value = draw + 1;
        else
            value = mLength <= 30 ? getRandomCount(25) + 15 : getRandomCount(35) + 15;
    }
    Ptr<LineBVBSprite> block = LineBVBSprite::createWithType(cellCentre(column, row), kind, value);
    if (!block) return nullptr;
    const int half = big ? 2 : 1;
    if (block->getContentSize().height > 0)
        block->setScale(kCell * (2 * half + 1) / block->getContentSize().height);
    block->mColumn = column;
    block->mRow = row;
    setBlockApart(block.get());
    addChild(block, 0);
    for (int dc = -half; dc <= half; ++dc)
        for (int dr = -half; dr <= half; ++dr) record(block.get(), column + dc, row + dr);
    ++mBlockCount;
    return block.get();
}

void GameSnakeContainer::setBlockApart(LineBVBSprite* block) {
    // Past the piece's own rule, which keeps the colour it drew.
    const engine::Color3B colour = blockColourFor(block->getColor());
    block->GamePhysicsCCSprite::setColor(colour);
    engine::Label* digits = block->getValueLabel();
    if (!digits) return;
    const engine::Color3B ink = digitColourOn(colour);
    digits->setColor(ink);
    // The soft dark shadow only helps white digits; under dark ones it blurs them.
    for (const auto& child : block->getChildren())
        if (auto* shadow = dynamic_cast<engine::Label*>(child.get()); shadow && shadow != digits)
            shadow->setVisible(ink == engine::Color3B(255, 255, 255));
}

void GameSnakeContainer::clearBlock(LineBVBSprite* block) {
    if (!block) return;
    // Must give the same reach as createBlock did, or cells would go on naming a removed block.
    const int half = block->getTag() == kBVBBigBlock ? 2 : 1;
    for (int dc = -half; dc <= half; ++dc)
        for (int dr = -half; dr <= half; ++dr) clearCell(block->mColumn + dc, block->mRow + dr, block);
    block->removeFromParent(true);
    --mBlockCount;
}
