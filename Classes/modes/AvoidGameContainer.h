#pragma once
// AVOID, mode 4: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class AvoidGameContainer : public Container {};

template <>
struct PlayfieldReady<AvoidGameContainer> : std::false_type {};
