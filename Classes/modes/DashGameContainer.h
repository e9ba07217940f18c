#pragma once
// DASH, mode 7: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class DashGameContainer : public Container {};

template <>
struct PlayfieldReady<DashGameContainer> : std::false_type {};
