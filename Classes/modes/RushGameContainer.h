#pragma once
// RUSH, mode 13: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class RushGameContainer : public Container {};

template <>
struct PlayfieldReady<RushGameContainer> : std::false_type {};
