#pragma once
// CLIMB, mode 8: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class ClimbGameContainer : public Container {};

template <>
struct PlayfieldReady<ClimbGameContainer> : std::false_type {};
