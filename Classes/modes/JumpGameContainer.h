#pragma once
// JUMP, mode 12: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class JumpGameContainer : public Container {};

template <>
struct PlayfieldReady<JumpGameContainer> : std::false_type {};
