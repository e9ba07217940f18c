#pragma once
// SMASH, mode 14: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class SmashGameContainer : public Container {};

template <>
struct PlayfieldReady<SmashGameContainer> : std::false_type {};
