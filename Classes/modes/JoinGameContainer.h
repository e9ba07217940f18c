#pragma once
// JOIN, mode 39: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class JoinGameContainer : public Container {};

template <>
struct PlayfieldReady<JoinGameContainer> : std::false_type {};
