#pragma once
// WHEEL, mode 21: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class WheelGameContainer : public Container {};

template <>
struct PlayfieldReady<WheelGameContainer> : std::false_type {};
