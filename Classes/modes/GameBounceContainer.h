#pragma once
// BOUNCE, mode 42: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class GameBounceContainer : public Container {};

template <>
struct PlayfieldReady<GameBounceContainer> : std::false_type {};
