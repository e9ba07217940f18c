#pragma once
// MATCH, mode 19: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class MatchGameContainer : public Container {};

template <>
struct PlayfieldReady<MatchGameContainer> : std::false_type {};
