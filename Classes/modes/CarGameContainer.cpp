#include "modes/CarGameContainer.h"

#include "playfield/MyContactListener.h"
#include "shell/ModeCatalogue.h"

using engine::Ptr;

namespace {
constexpr int kModeIndex = 10;
constexpr float kFirstCountdown = 1.0f;
constexpr float kRetryCountdown = 0.8f;
constexpr float kGoDelay = 0.8f;
}  // namespace

Ptr<CarGameContainer> CarGameContainer::create() {
    Ptr<CarGameContainer> playfield(new CarGameContainer());
    if (!playfield->init()) return nullptr;
    return playfield;
}

bool CarGameContainer::init() {
    if (!Container::init()) return false;
    setTouchMode(engine::TouchMode::AllAtOnce);
    setTouchEnabled(true);
    // Each road steps a world of its own.
    delete mWorld;
    mWorld = nullptr;
    delete mContactListener;
    mContactListener = nullptr;
    return true;
}

const char* CarGameContainer::prompt() {
    const char* text = getModePrompt(kModeIndex);
    return text ? text : "TAP CHANGE TRACK\nCOLLECT CIRCLE AVOID SQUARE";
}

RoadContainer* CarGameContainer::getRoad(int side) const {
    if (side < 0 || static_cast<size_t>(side) >= mLines.size()) return nullptr;
    return dynamic_cast<RoadContainer*>(mLines[side].get());
}

// ---- life cycle -----------------------------------------------------------------------------------------

void CarGameContainer::initGame() {
    removeRoads();  // a second layout replaces the roads instead of stacking new ones on them
    mGameOver = false;
    mPlaying = false;
    float x = 0;
    for (int side = 0; side < 2; ++side) {
        Ptr<RoadContainer> road = RoadContainer::create();
        if (!road) return;
        road->setPosition(x, 0);
        addChild(road);
        road->setRoadContainerListener(this);
        road->initGame(side);
        mLines.emplace_back(road.get());
        x += road->getContentSize().width;
    }
}

void CarGameContainer::removeRoads() {
    for (auto& line : mLines) {
        if (auto* road = dynamic_cast<RoadContainer*>(line.get())) {
            road->onRestartGame();
            road->removeFromParent(true);
        }
    }
    mLines.clear();
}

void CarGameContainer::onStartGame() {
    initGame();
    for (int side = 0; side < 2; ++side)
        if (RoadContainer* road = getRoad(side)) road->onStartGame();
    startCountdown(kFirstCountdown);
    scheduleUpdate();
    if (mListener) {
        mListener->onResetGame();
        mListener->onVisibleTip(true, prompt());
    }
}

void CarGameContainer::restartGame() {
    initGame();
    for (int side = 0; side < 2; ++side)
        if (RoadContainer* road = getRoad(side)) road->onStartGame();
    if (mListener) {
        mListener->onResetGame();
        mListener->onVisibleTip(true, prompt());
    }
}

void CarGameContainer::onRestartGame() {
    stopCountdown();
    removeRoads();
    restartGame();
    // The game over paused this playfield, and the countdown is one of its own callbacks.
    resumeSchedulerAndActions();
    startCountdown(kRetryCountdown);
}

void CarGameContainer::startCountdown(float interval) {
    runCountdown(interval, kGoDelay, [this] { readyGoCallBack(); });
}

void CarGameContainer::readyGoCallBack() {
    resumeSchedulerAndActions();
    if (mListener) mListener->onVisibleTip(false, "");
    mPlaying = true;
    for (int side = 0; side < 2; ++side)
        if (RoadContainer* road = getRoad(side)) road->readyGo();
}

void CarGameContainer::showGameOver(engine::Sprite*) {
    // Each road makes its own explosion; the playfield only reports.
    if (mListener) mListener->onGameOver();
    mGameOver = true;
    pauseSchedulerAndActions();
}

// ---- reports of the roads -------------------------------------------------------------------------------

void CarGameContainer::onUpdateHeight(int delta) {
    if (mListener) mListener->onUpdateHeight(delta);
}

void CarGameContainer::onGameOver() {
    // Both roads can fail in the same frame; the game ends once.
    if (mGameOver) return;
    showGameOver(nullptr);
    for (int side = 0; side < 2; ++side)
        if (RoadContainer* road = getRoad(side)) road->setOver();
}

// ---- fingers --------------------------------------------------------------------------------------------

void CarGameContainer::touchesBegan(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches)
        for (int side = 0; side < 2; ++side)
            if (RoadContainer* road = getRoad(side)) road->checkTouch(touch);
}
