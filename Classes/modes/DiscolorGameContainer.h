#pragma once
// DISCOLOR, mode 29: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class DiscolorGameContainer : public Container {};

template <>
struct PlayfieldReady<DiscolorGameContainer> : std::false_type {};
