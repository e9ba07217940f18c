#pragma once
// TUNNEL, mode 30: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class TunnelGameContainer : public Container {};

template <>
struct PlayfieldReady<TunnelGameContainer> : std::false_type {};
