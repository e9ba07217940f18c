// SPDX-License-Identifier: MIT
#include "lines/SteeredTrackContainer.h"

#include "playfield/GamePhysicsCCSprite.h"

void SteeredTrackContainer::placeBall(GamePhysicsCCSprite* ball) {
    ball->updatePosFromPhysics();  // the body was steered; the sprite shows where it got to
}
