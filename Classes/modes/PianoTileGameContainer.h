#pragma once
// PIANO TILE, mode 43: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class PianoTileGameContainer : public Container {};

template <>
struct PlayfieldReady<PianoTileGameContainer> : std::false_type {};
