#pragma once
// CATCH, mode 11: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class CatchGameContainer : public Container {};

template <>
struct PlayfieldReady<CatchGameContainer> : std::false_type {};
