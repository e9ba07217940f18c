#pragma once
// 2BLOCKS, mode 15: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class BlocksGameContainer : public Container {};

template <>
struct PlayfieldReady<BlocksGameContainer> : std::false_type {};
