#pragma once
// RUN, mode 22: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class RunGameContainer : public Container {};

template <>
struct PlayfieldReady<RunGameContainer> : std::false_type {};
