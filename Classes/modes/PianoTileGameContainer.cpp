// SPDX-License-Identifier: MIT
#include "modes/PianoTileGameContainer.h"

#include <cmath>
#include <vector>

#include "base/AudioManager.h"
#include "base/GameTexts.h"
#include "base/StringValue.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr int kColumns = 4;
constexpr float kFieldWidth = 640;   // a wider screen's side margins lie outside the field
constexpr float kFillAheadY = 2272;  // the layout stacks tiles this high
constexpr float kRefillY = 1136;     // during play one more tile comes when the newest is below this
constexpr float kStartFontSize = 40;
const StringValue kStartText{"START", "开始"};

// The START label takes black or white, whichever stands out more on its tile (by luminance contrast).
bool isLight(const engine::Color3B& c) {
    auto channel = [](int v) {
        const float s = v / 255.0f;
        return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    const float l = 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    return (l + 0.05f) * (l + 0.05f) > 0.0525f;  // black on it beats white
}
}  // namespace

bool PianoTileGameContainer::init() {
    if (!Container::init()) return false;
    // The columns span the design's width, which every screen shows whole, and the visible height.
    setContentSize({kFieldWidth, engine::Director::getInstance().getVisibleSize().height});
    enableTargetedTouches(getTouchPriority());
    return true;
}

float PianoTileGameContainer::speedForHits(float hits) {
    // The factor passes 30 at 532 hits, and from there the speed stays at 1800. After 100 hits it
    // is 16.2, which gives 972 points per second.
    const float b = 13 + 0.032f * hits;
    return b > 30 ? 1800 : 60 * b;
}

LinePianoTileSprite* PianoTileGameContainer::nextTile() const {
    LinePianoTileSprite* next = nullptr;
    eachPiece([&](GamePhysicsCCSprite* piece) {
        if (auto* tile = dynamic_cast<LinePianoTileSprite*>(piece);
            tile && !next && tile->mIndex == mNextIndex)
            next = tile;
    });
    return next;
}

// ---- layout -------------------------------------------------------------------------------------------

void PianoTileGameContainer::initGame() {
    Container::initGame();
    eachPiece([](GamePhysicsCCSprite* piece) {
        if (auto* tile = dynamic_cast<LinePianoTileSprite*>(piece)) tile->setColor(tile->mTint);
    });
}

void PianoTileGameContainer::layOut() {
    // A retry lays out again, so the counters go back to zero. mNextIndex must match the index 0
    // that the first new tile gets.
    mHitCount = 0;
    mNextIndex = 0;
    mStartLabel = nullptr;
    const engine::Size size = getContentSize();
    mTileW = size.width / kColumns;
    // The height is divided by the column count too, so four rows fill the screen: 1136 points
    // give tiles 284 high.
    mTileH = size.height / kColumns;
    if (auto white = engine::LayerColor::create({255, 255, 255, 255}, size.width, size.height)) {
        white->setPosition(0, 0);
        addChild(white, 0);
    }
    // Tiles move only by the amount tick() gives them; gravity must not add to it.
    if (mWorld) mWorld->SetGravity(b2Vec2(0, 0));
    // With no newest tile, the next call to createRandomObstacles() starts again at index 0, at
    // the bottom, and makes the START label.
    mLines.clear();
    // On a screen 1136 high the centres run 426, 710 and so on, and the loop ends with the eighth
    // tile at 2414. A missing picture ends it at once.
    while (LinePianoTileSprite* newest = createRandomObstacles())
        if (newest->getPositionY() >= kFillAheadY) break;
    // Starts at 1 because lines are needed only between columns: at 160, 320 and 480 on a width of
    // 640.
    for (int i = 1; i < kColumns; ++i) {
        if (auto line = engine::LayerColor::create({120, 120, 120, 255}, 1, size.height)) {
            line->setPosition(mTileW * i, 0);
            addChild(line, 0);
        }
    }
}

LinePianoTileSprite* PianoTileGameContainer::createRandomObstacles() {
    auto* newest = newestLine<LinePianoTileSprite>();
    const float y = newest ? newest->getPositionY() + mTileH : 1.5f * mTileH;
    const int index = newest ? newest->mIndex + 1 : 0;
    const float x = mTileW / 2 + getRandomCount(kColumns) * mTileW;
    Ptr<LinePianoTileSprite> tile = LinePianoTileSprite::createWithType({x, y}, index);
    if (!tile) return nullptr;  // logged by the sprite
    const engine::Color3B colour = getKillerColor(getStyleTableColor(getRandomCount(kStyleCount)));
    tile->mTint = colour;
    tile->setColor(colour);
    const engine::Size picture = tile->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        tile->setScaleX(mTileW / picture.width);
        tile->setScaleY(mTileH / picture.height);
    }
    tile->addBodyBoxToWorld(mWorld);
    tile->setTag(kTagTile);
    addChild(tile, 100);
    if (!newest) {
        mStartLabel = engine::Label::create(kStartText.str(), fontList, kStartFontSize);
        if (mStartLabel) {
            mStartLabel->setColor(isLight(colour) ? engine::Color3B(0, 0, 0)
                                                  : engine::Color3B(255, 255, 255));
            mStartLabel->setPosition(tile->getPosition());
            addChild(mStartLabel, 1001);
        }
    }
    mLines.clear();
    mLines.emplace_back(tile.get());
    return tile.get();
}

void PianoTileGameContainer::onTeardown() {
    // Everything without a body (the white ground, the column lines, the label, a red marker) goes; the
    // tiles go with their bodies.
    std::vector<Ptr<engine::Node>> loose;
    // Collected first, because removing a child while looping over the children would change the
    // list under the loop.
    for (const auto& child : getChildren()) {
        auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(child.get());
        if (!sprite || !sprite->getBody()) loose.emplace_back(child);
    }
    for (auto& node : loose) node->removeFromParent(true);
    mStartLabel = nullptr;
}

// ---- play ---------------------------------------------------------------------------------------------

void PianoTileGameContainer::tick(float dt) {
    mLost = nullptr;
    walkFrame(dt, speedForHits(mHitCount) * dt);
}

void PianoTileGameContainer::movePiece(GamePhysicsCCSprite* piece, float, float step) {
    scrollDown(piece, step);
    auto* tile = dynamic_cast<LinePianoTileSprite*>(piece);
    if (tile && tile->getTag() == kTagTile && !tile->mTapped && tile->getPositionY() < -mTileH / 2 && !mLost)
        mLost = tile;
}

void PianoTileGameContainer::afterContacts(float) {
    // The whole stack moves in the frame a tile is lost, and that frame still refills.
    if (mLost) showGameOver(mLost);
}

bool PianoTileGameContainer::hasLeftField(const GamePhysicsCCSprite* piece) const {
    auto* tile = dynamic_cast<const LinePianoTileSprite*>(piece);
    return tile && tile->getTag() == kTagTile && tile->mTapped && tile->getPositionY() < -mTileH / 2;
}

void PianoTileGameContainer::refill() {
    if (auto* newest = newestLine<LinePianoTileSprite>(); newest && newest->getPositionY() < kRefillY)
        createRandomObstacles();
}

void PianoTileGameContainer::onCrash(engine::Sprite*) {
    AudioManager::playEffect("sound/piano_error.mp3");
    Container::onCrash(nullptr);  // the shake only: the red marker, if any, shows where
}

bool PianoTileGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver()) return false;
    // The first touch only starts the game here; it then goes on to handleTap() and is judged like
    // any other tap, so missing the first tile ends the run at once.
    if (!isPlaying()) {
        if (mStartLabel) mStartLabel->removeFromParent(true);
        mStartLabel = nullptr;
        beginPlay();
        reportTip(false, "");
    }
    handleTap(touch->getLocation());
    return true;
}

void PianoTileGameContainer::handleTap(Vec2 location) {
    const Vec2 p = convertToNodeSpace(location);
    // A wider screen's margin beside the columns is no ground: a tap there is neither a hit nor a miss.
    if (p.x < 0 || p.x >= getContentSize().width) return;
    LinePianoTileSprite* hit = nullptr;
    eachPiece([&](GamePhysicsCCSprite* piece) {
        auto* tile = dynamic_cast<LinePianoTileSprite*>(piece);
        if (!tile || tile->getTag() != kTagTile || !tile->getBoundingBox().containsPoint(p)) return;
        // On the edge two tiles share, the one to tap wins.
        if (!hit || tile->mIndex == mNextIndex) hit = tile;
    });
    if (!hit) {
        addErrorTile(p);
        showGameOver(nullptr);
        return;
    }
    AudioManager::playEffect("sound/piano_tap.mp3");
    if (hit->mIndex != mNextIndex) return;  // a tile further up, or one already tapped: no penalty
    hit->mTapped = true;
    hit->setColor({0, 0, 0});
    hit->setOpacity(0);
    hit->runAction(engine::FadeTo::create(0.1f, 120));
    ++mNextIndex;
    reportScore(32);
    mHitCount += 1;
}

void PianoTileGameContainer::addErrorTile(Vec2 p) {
    auto marker = engine::Sprite::createWithSpriteFrameName("flap_3.png");
    // A width below 1 would become zero in the whole-number division that finds the column.
    if (!marker || mTileW < 1) return;
    marker->setColor({255, 0, 0});
    const engine::Size picture = marker->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        marker->setScaleX(mTileW / picture.width);
        marker->setScaleY(mTileH / picture.height);
    }
    // On columns 160 wide, x = 350 gives column 2 and a marker centred at 400. Its height stays
    // that of the finger and does not snap to a row.
    const int column = static_cast<int>(p.x) / static_cast<int>(mTileW);
    marker->setPosition(mTileW / 2 + column * mTileW, p.y);
    addChild(marker, 101);
}
