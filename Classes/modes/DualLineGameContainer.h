#pragma once
// DUALLINE, mode 23: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class DualLineGameContainer : public Container {};

template <>
struct PlayfieldReady<DualLineGameContainer> : std::false_type {};
