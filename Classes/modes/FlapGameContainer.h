#pragma once
// FLAPPY, mode 41: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class FlapGameContainer : public Container {};

template <>
struct PlayfieldReady<FlapGameContainer> : std::false_type {};
