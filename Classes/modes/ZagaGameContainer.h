#pragma once
// ZAGA, mode 28: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class ZagaGameContainer : public Container {};

template <>
struct PlayfieldReady<ZagaGameContainer> : std::false_type {};
