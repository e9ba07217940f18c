#pragma once
// PANEL, mode 2: not playable yet; the start menu leaves its button without a game.
#include "playfield/Container.h"

class PanelGameContainer : public Container {};

template <>
struct PlayfieldReady<PanelGameContainer> : std::false_type {};
