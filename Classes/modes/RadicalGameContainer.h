#pragma once
// RADICAL, mode 18: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class RadicalGameContainer : public Container {};

template <>
struct PlayfieldReady<RadicalGameContainer> : std::false_type {};
