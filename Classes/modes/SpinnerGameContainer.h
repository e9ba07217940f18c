#pragma once
// SPINNER, mode 36: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class SpinnerGameContainer : public Container {};

template <>
struct PlayfieldReady<SpinnerGameContainer> : std::false_type {};
