#pragma once
// UP, mode 16: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class UpGameContainer : public Container {};

template <>
struct PlayfieldReady<UpGameContainer> : std::false_type {};
