#pragma once
// WALL, mode 32: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class WallGameContainer : public Container {};

template <>
struct PlayfieldReady<WallGameContainer> : std::false_type {};
