#pragma once
// BRAIN, mode 25: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class BrainGameContainer : public Container {};

template <>
struct PlayfieldReady<BrainGameContainer> : std::false_type {};
