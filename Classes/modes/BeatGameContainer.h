#pragma once
// BEAT, mode 37: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class BeatGameContainer : public Container {};

template <>
struct PlayfieldReady<BeatGameContainer> : std::false_type {};
