#pragma once
// BALL VS BLOCK, mode 38: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class BVBGameContainer : public Container {};

template <>
struct PlayfieldReady<BVBGameContainer> : std::false_type {};
