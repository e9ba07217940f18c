#pragma once
// ZIGZAG, mode 5: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class ZigZagGameContainer : public Container {};

template <>
struct PlayfieldReady<ZigZagGameContainer> : std::false_type {};
