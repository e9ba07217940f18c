#pragma once
// FLOORS, mode 27: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class FloorsGameContainer : public Container {};

template <>
struct PlayfieldReady<FloorsGameContainer> : std::false_type {};
