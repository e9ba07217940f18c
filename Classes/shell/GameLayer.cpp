// SPDX-License-Identifier: MIT
#include "shell/GameLayer.h"

#include <algorithm>
#include <cstdio>

#include "base/AudioManager.h"
#include "base/GameTexts.h"
#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "catalogue/ModeCatalogue.h"
#include "dialogs/ColorPickerDialog.h"
#include "dialogs/UnlockDialog.h"
#include "engine/content_manifest.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/shape_cache.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "host/AppUtilsNS.h"
#include "host/GameCenter.h"

namespace {

constexpr engine::Color3B kTipColorOnBlack(125, 125, 125);
constexpr engine::Color3B kTipColor(0, 0, 0);
constexpr float kTipY = 400;
constexpr int kScorePerPoint = 32;
constexpr int kAdEveryGameOvers = 4;  // the counter value that brings the interstitial
constexpr int kAdEveryMenuReturns = 5;
constexpr int kRatePromptMenuReturn = 3;

// The scene file may nest a bound node below the root; its z order is the one among its siblings.
void setZOrderInParent(engine::Node* node, int z) {
    if (node && node->getParent()) node->getParent()->reorderChild(node, z);
}

}  // namespace

engine::Ptr<GameLayer> GameLayer::create() {
    engine::Ptr<GameLayer> layer(new GameLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

GameLayer::~GameLayer() {
    setModeInPlay(-1);
}

bool GameLayer::init() {
    if (!Layer::init()) return false;
    sEndedOnError = false;  // a new scene is a new game
    setKeypadEnabled(true);
    // A missing content file is logged by its loader; the scene still comes up without those pictures.
    engine::loadManifestFramesAndShapes();
    return true;
}

float GameLayer::visibleWidth() const {
    return engine::Director::getInstance().getVisibleSize().width;
}

bool GameLayer::onAssignMember(engine::Ref* /*target*/, const std::string& name, engine::Node* node) {
    return engine::bindMember(name, node,
                              {{"mScoreLabel", mScoreLabel},
                               {"mTipLabel", mTipLabel},
                               {"mDescLabel", mDescLabel},
                               {"mScoreBg", mScoreBg}});
}

void GameLayer::onNodeLoaded(engine::Node* /*node*/, engine::SceneReader* /*reader*/) {
    AppUtilsNS::showBannerAd(true);
    scheduleOnce(
        "delayBannerAd", [this](float dt) { delayBannerAd(dt); }, kBannerRetryDelay);
    AudioManager::preloadAllEffect();
    setBgAndScoreLabel();

    if (!mContainer) {
        // A mode without a playfield (or an absurd stored index) previews mode 0 when it can.
        engine::Ptr<Container> preview = createPlayfieldFor(getCurrentModeIndex());
        if (!preview) preview = createPlayfieldFor(0);
        if (!mBgLayer) {
            // The whole visible area: a tall screen's extra height above and below the design shows the
            // style.
            const engine::Size visible = engine::Director::getInstance().getVisibleSize();
            mBgLayer =
                engine::LayerColor::create(engine::Color4B(48, 2, 69, 255), visible.width, visible.height);
            if (mBgLayer) {
                mBgLayer->setPosition(engine::Director::getInstance().getVisibleOrigin());
                addChild(mBgLayer, kZBackground);
            }
        }
        if (preview) {
            placePlayfield(preview);
            preview->initGame();
        }
        onBGColorChanged();
    }

    showStartMenu(kZMenu);

    setZOrderInParent(mScoreLabel.get(), 203);
    setZOrderInParent(mScoreBg.get(), 202);
    setZOrderInParent(mDescLabel.get(), 203);
    if (mTipLabel) {
        setZOrderInParent(mTipLabel.get(), 203);
        mTipLabel->setHorizontalAlignment(engine::TextHAlignment::Center);
        mTipLabel->setVerticalAlignment(engine::TextVAlignment::Center);
        mTipLabel->setFontSize(35);
    }
}

void GameLayer::setBgAndScoreLabel() {
    const float w = visibleWidth();
    if (!mFieldLayer) {
        // As wide as the screen shows, less the design's edge: a wider screen's margins are field too,
        // since modes move pieces there (walls sliding in, obstacles coming in from the right).
        const float fieldWidth = w - (kDesignWidth - kFieldWidth);
        mFieldLayer =
            engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), fieldWidth, kDesignHeight);
        if (mFieldLayer) {
            mFieldLayer->setPosition((w - fieldWidth) / 2, 0);
            addChild(mFieldLayer, kZField);
        }
        addOutsideMasks();
    }
    if (!mScoreLabel) return;
    mScoreLabel->setVisible(false);
    if (mScoreBg) mScoreBg->setVisible(false);
    if (mTipLabel) mTipLabel->setVisible(false);
    if (mDescLabel) mDescLabel->setString(GameTexts::resumeHint());
    if (mScoreBg && mScoreBg->getContentSize().width > 0)
        mScoreBg->setScaleX(w / mScoreBg->getContentSize().width);
}

void GameLayer::addOutsideMasks() {
    // Pieces on their way in or out would otherwise show in the bands a tall screen adds above and below
    // the design, where no ball goes; a phone of the design's shape never shows them either. A wider
    // screen's side margins stay open: balls and pieces play there.
    const engine::Director& director = engine::Director::getInstance();
    const float w = visibleWidth(), bottom = director.getVisibleOrigin().y;
    const float top = bottom + director.getVisibleSize().height;
    const engine::Rect bands[] = {{0, bottom, w, -bottom}, {0, kDesignHeight, w, top - kDesignHeight}};
    for (const engine::Rect& band : bands) {
        if (band.size.width < 0.5f || band.size.height < 0.5f) continue;
        auto mask =
            engine::LayerColor::create(engine::Color4B(48, 2, 69, 255), band.size.width, band.size.height);
        if (!mask) continue;
        mask->setPosition(band.origin);
        // Above the playfield, and added before any dialog of the same z.
        addChild(mask, kZGameOver);
        mOutsideMasks.push_back(std::move(mask));
    }
}

void GameLayer::placePlayfield(Container* playfield) {
    mContainer = playfield;
    playfield->setPosition((visibleWidth() - playfield->getContentSize().width) / 2, 0);
    addChild(playfield, kZPlayfield);
    playfield->setGameContainerListener(this);
}

engine::Ptr<Container> GameLayer::removePlayfield() {
    engine::Ptr<Container> old = std::move(mContainer);
    mContainer = nullptr;
    if (old) old->removeFromParent(true);
    return old;
}

void GameLayer::startGame() {
    const int index = getCurrentModeIndex();
    const ModeRecord* mode = findModeRecord(index);
    if (!mode || !mode->create) {
        // Nothing to play for this index: keep the preview and give the player the menu back.
        engine::logWarning("mode " + std::to_string(index) + " has no playfield; staying on the menu");
        showStartMenu(kZMenu);
        return;
    }
    // The old playfield is off the scene before the new one is built, but freed only after, so the new
    // one never takes its address.
    engine::Ptr<Container> old = removePlayfield();

    const float centre = visibleWidth() / 2;
    if (mScoreBg) mScoreBg->setPositionX(centre);
    if (mScoreLabel) mScoreLabel->setPositionX(centre);
    if (mTipLabel) mTipLabel->setPosition(centre, kTipY);
    if (mDescLabel) mDescLabel->setPositionX(centre);  // the resume hint is centred like the tip

    engine::Ptr<Container> playfield = mode->create(*mode);
    if (!playfield) {
        // Its set-up failed (logged by the playfield); the menu lets the player pick again.
        engine::logError("mode " + std::to_string(index) + ": the playfield could not be created");
        showStartMenu(kZMenu);
        return;
    }
    if (mTipLabel) mTipLabel->setPositionY(mode->tipY);

    placePlayfield(playfield);
    setModeInPlay(index);
    playfield->onStartGame();
}

void GameLayer::setScore(int score) {
    if (mScoreLabel) mScoreLabel->setString(std::to_string(score));
}

void GameLayer::setScoreUiVisible(bool visible) {
    if (mScoreLabel) mScoreLabel->setVisible(visible);
    if (mTipLabel) mTipLabel->setVisible(visible);
    if (mScoreBg) mScoreBg->setVisible(visible);
}

void GameLayer::onUpdateHeight(int delta) {
    mHeight += delta;
    setScore(mHeight / kScorePerPoint);
}

void GameLayer::onResetGame() {
    mHeight = 0;
    setScoreUiVisible(true);
    setScore(0);
}

void GameLayer::onVisibleTip(bool visible, const char* text) {
    if (!mTipLabel) return;
    const char* shown = text ? text : "";
    // A clock shows its time every frame (SPINNER): the same text again needs no new layout or style read.
    if (mTipLabel->isVisible() == visible && mTipLabel->getString() == shown) return;
    mTipLabel->setVisible(visible);
    mTipLabel->setString(shown);
    const bool black = MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE) == 0;
    mTipLabel->setColor(black ? kTipColorOnBlack : kTipColor);
    backTipLabel();
}

namespace {
constexpr int kTagBacking = 0x7199;
}

engine::Node* GameLayer::getTipBacking() const {
    return mTipLabel ? mTipLabel->getChildByTag(kTagBacking) : nullptr;
}

void GameLayer::backTipLabel() {
    // A prompt or a countdown digit often stands over a dark piece (a wall, a lane line, an arm): a pale
    // backing keeps it legible there and is invisible on the white field.
    constexpr float kPadX = 14, kPadY = 6;
    engine::Node* backing = mTipLabel->getChildByTag(kTagBacking);
    if (!backing) {
        auto layer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 225), 0, 0);
        if (!layer) return;
        layer->setTag(kTagBacking);
        mTipLabel->addChild(layer, -1);
        backing = layer.get();
    }
    const engine::Size text = mTipLabel->getContentSize();
    backing->setVisible(text.width > 0 && text.height > 0);
    backing->setContentSize({text.width + 2 * kPadX, text.height + 2 * kPadY});
    backing->setPosition(-kPadX, -kPadY);
}

void GameLayer::onVisibleDesc(bool visible) {
    if (mDescLabel) mDescLabel->setVisible(visible);
}

void GameLayer::onGameOver() {
    const int score = mHeight / kScorePerPoint;
    MyCCUserDefault::saveIntForStringKey(KEY_SCORED, score);
    setScoreUiVisible(false);
    if (mDescLabel) mDescLabel->setVisible(false);

    const ModeRecord& mode = scoreRecordFor(getModeInPlay());
    const int best = MyCCUserDefault::getIntForStringKey(mode.bestScoreKey);
    if (score > best) {
        AudioManager::playEffect("sound/cheer.mp3");
        MyCCUserDefault::saveIntForStringKey(mode.bestScoreKey, score);
    }
    GameCenter::reportScore(mode.leaderboardId, std::max(best, score));

    const int gameOvers = MyCCUserDefault::getIntForKey(kSettingGameOverCounter);
    auto show = [this](float dt) { delayShowGameOver(dt); };
    if (gameOvers >= kAdEveryGameOvers) {
        AppUtilsNS::showScreenAd();
        scheduleOnce("delayShowGameOver", show, kGameOverDelayWithAd);
        MyCCUserDefault::saveIntForKey(kSettingGameOverCounter, 0);
    } else {
        MyCCUserDefault::saveIntForKey(kSettingGameOverCounter, gameOvers + 1);
        scheduleOnce("delayShowGameOver", show, kGameOverDelay);
    }
}

void GameLayer::delayShowGameOver(float /*dt*/) {
    if (GameOverDialog::sIsShowing) return;
    engine::Node* parent = getParent() ? getParent() : this;
    GameOverDialog::show(parent, kZGameOver, this);
    // Without the dialog the finished game would stay on screen with nothing to tap: go on at the menu.
    if (!GameOverDialog::sIsShowing) onBackMenu();
}

void GameLayer::delayBannerAd(float /*dt*/) {
    AppUtilsNS::showBannerAd(true);
}

void GameLayer::onRestart() {
    setPosition(0, 0);
    if (mContainer) mContainer->onRestartGame();
}

void GameLayer::onBackMenu() {
    setModeInPlay(-1);
    showStartMenu(kZGameOver);

    const int returns = MyCCUserDefault::getIntForKey(kSettingMenuCounter);
    if (returns >= kAdEveryMenuReturns) {
        AppUtilsNS::showScreenAd();
        MyCCUserDefault::saveIntForKey(kSettingMenuCounter, 0);
        return;
    }
    if (returns == kRatePromptMenuReturn && MyCCUserDefault::getIntForStringKey(KEY_RATED_FOR_MODE_1) != 1)
        AppUtilsNS::rateAppirater();
    MyCCUserDefault::saveIntForKey(kSettingMenuCounter, returns + 1);
}

void GameLayer::onStart() {
    startGame();
}

void GameLayer::onShowSetColor() {
    if (GameStartDialog::sIsShowing) GameStartDialog::hide();
    if (!ChooseGameStyle::sIsShowing) ChooseGameStyle::show(this, kZMenu, this);
    if (!ChooseGameStyle::sIsShowing) showStartMenu(kZMenu);
}

void GameLayer::onShowBallList() {
    if (GameStartDialog::sIsShowing) GameStartDialog::hide();
    if (!GameBallListDialog::sIsShowing) GameBallListDialog::show(this, kZMenu, this);
    if (!GameBallListDialog::sIsShowing) showStartMenu(kZMenu);
}

void GameLayer::onBack() {
    showStartMenu(kZMenu);
}

void GameLayer::onHome() {
    showStartMenu(kZMenu);
}

void GameLayer::showStartMenu(int z) {
    if (GameStartDialog::sIsShowing) return;
    GameStartDialog::show(this, z, this);
    if (GameStartDialog::sIsShowing || sEndedOnError) return;
    // Not even the built-in layout could be shown (its own line says why): a scene without its menu has
    // nothing to tap and no back key, so the game ends and says so.
    engine::logError("the start menu cannot be shown; ending the game");
    sEndedOnError = true;
    engine::Director::getInstance().end();
}

void GameLayer::onBGColorChanged() {
    const engine::Color3B colour = getCurrentStyleColor();
    if (mBgLayer) mBgLayer->setColor(colour);
    for (auto& mask : mOutsideMasks) mask->setColor(colour);
    if (mContainer) mContainer->setGameColor(colour);
}

void GameLayer::keyBackClicked() {
    AudioManager::playMenuEffect();
    AppUtilsNS::showBannerAd(true);
    if (GameOverDialog::sIsShowing) {
        GameOverDialog::hide();
        onBackMenu();
        return;
    }
    // A page over the menu is left as its own way out leaves it, so a page whose button picture failed
    // to load is never a dead end.
    if (ColorPickerDialog::sIsShowing) {
        ColorPickerDialog::hide();
        return;
    }
    if (ChooseGameStyle::sIsShowing) {
        ChooseGameStyle::hide();
        onBack();
        return;
    }
    if (GameBallListDialog::sIsShowing) {
        GameBallListDialog::hide();
        onHome();
        return;
    }
    if (UnlockDialog::sIsShowing) {
        UnlockDialog::hide();
        return;
    }
    if (GameStartDialog::sIsShowing) {
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::Director::getInstance().end();
    }
}
