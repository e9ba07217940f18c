#pragma once
// DODGE, mode 6: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class DodgeGameContainer : public Container {};

template <>
struct PlayfieldReady<DodgeGameContainer> : std::false_type {};
