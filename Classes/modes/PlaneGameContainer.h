#pragma once
// PLANES, mode 24: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class PlaneGameContainer : public Container {};

template <>
struct PlayfieldReady<PlaneGameContainer> : std::false_type {};
