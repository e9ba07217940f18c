// SPDX-License-Identifier: MIT
#include "modes/CarGameContainer.h"

using engine::Ptr;

// Runs two roads side by side as one game: layOut builds them into mLines, and the life-cycle
// hooks and the touches are passed on to both through getRoad. Points and the end of the game come
// back through the listener interface. A road's index in mLines is its side, so the roads must be
// added in order, left one first.
CarGameContainer::CarGameContainer() {
    mWantsWorld = false;  // each road steps a world of its own
}

bool CarGameContainer::init() {
    if (!Container::init()) return false;
    setTouchMode(engine::TouchMode::AllAtOnce);
    setTouchEnabled(true);
    return true;
}

RoadContainer* CarGameContainer::getRoad(int side) const {
    // The sign is tested before the cast, since -1 as size_t would be a huge index. A side whose
    // road was not built gives null too, so the callers here test the result.
    if (side < 0 || static_cast<size_t>(side) >= mLines.size()) return nullptr;
    return dynamic_cast<RoadContainer*>(mLines[side].get());
}

void CarGameContainer::layOut() {
    removeRoads();  // a second layout replaces the roads instead of stacking new ones on them
    float x = 0;
    for (int side = 0; side < 2; ++side) {
        Ptr<RoadContainer> road = RoadContainer::create();
        if (!road) return;
        road->setPosition(x, 0);
        addChild(road);
        road->setRoadContainerListener(this);
        road->initGame(side);
        mLines.emplace_back(road.get());
        // The next road starts where this one ends: a first road 320 wide puts the second at x =
        // 320.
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

void CarGameContainer::onShown() {
    for (int side = 0; side < 2; ++side)
        if (RoadContainer* road = getRoad(side)) road->onStartGame();
}

void CarGameContainer::onPlay() {
    for (int side = 0; side < 2; ++side)
        if (RoadContainer* road = getRoad(side)) road->readyGo();
}

void CarGameContainer::onCrash(engine::Sprite*) {
    // Each road makes its own explosion; the playfield freezes both.
    for (int side = 0; side < 2; ++side)
        if (RoadContainer* road = getRoad(side)) road->setOver();
}

void CarGameContainer::touchesBegan(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches)
        for (int side = 0; side < 2; ++side)
            if (RoadContainer* road = getRoad(side)) road->checkTouch(touch);
}
