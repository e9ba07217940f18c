#pragma once
// LEAP, mode 17: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class LeapGameContainer : public Container {};

template <>
struct PlayfieldReady<LeapGameContainer> : std::false_type {};
