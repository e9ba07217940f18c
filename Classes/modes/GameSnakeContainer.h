#pragma once
// SNAKE, mode 44: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class GameSnakeContainer : public Container {};

template <>
struct PlayfieldReady<GameSnakeContainer> : std::false_type {};
