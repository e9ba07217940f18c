#pragma once
// SPRING, mode 20: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class SpringGameContainer : public Container {};

template <>
struct PlayfieldReady<SpringGameContainer> : std::false_type {};
