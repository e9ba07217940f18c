#pragma once
// TWIST, mode 31: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class TwistGameContainer : public Container {};

template <>
struct PlayfieldReady<TwistGameContainer> : std::false_type {};
