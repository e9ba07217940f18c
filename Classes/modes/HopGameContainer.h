#pragma once
// LAVA, mode 40: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class HopGameContainer : public Container {};

template <>
struct PlayfieldReady<HopGameContainer> : std::false_type {};
