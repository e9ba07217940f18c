#pragma once
// FLY, mode 33: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class FlyGameContainer : public Container {};

template <>
struct PlayfieldReady<FlyGameContainer> : std::false_type {};
