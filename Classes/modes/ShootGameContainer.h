#pragma once
// SHOOT, mode 34: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class ShootGameContainer : public Container {};

template <>
struct PlayfieldReady<ShootGameContainer> : std::false_type {};
