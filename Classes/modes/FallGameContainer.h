#pragma once
// FALL, mode 35: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class FallGameContainer : public Container {};

template <>
struct PlayfieldReady<FallGameContainer> : std::false_type {};
