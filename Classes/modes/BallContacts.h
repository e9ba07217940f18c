// SPDX-License-Identifier: MIT
#pragma once
// The contact walk of the modes whose ball may graze harmless pieces (the frame, a floor, a line): the
// first touching pair, in order, of a ball and a piece that counts. Harmless pairs are passed over, so
// they never hide a fatal one in the same frame.
#include <functional>

#include "engine/node.h"

class GamePhysicsCCSprite;
class MyContactListener;

// The ball (tag 1001) of the first pair whose other node `counts`; null when there is none.
GamePhysicsCCSprite* firstBallContact(const MyContactListener* contacts,
                                      const std::function<bool(engine::Node* other)>& counts);
