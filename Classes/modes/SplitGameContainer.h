#pragma once
// SPLIT, mode 9: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class SplitGameContainer : public Container {};

template <>
struct PlayfieldReady<SplitGameContainer> : std::false_type {};
