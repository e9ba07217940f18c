// SPDX-License-Identifier: MIT
#pragma once
// Makes the game over dialog for the scene reader: the file names its root class "GameOverDialog".
#include "engine/scene_reader.h"

class GameOverDialogLoader {
  public:
    static constexpr const char* kClassName = "GameOverDialog";
    static engine::Ptr<engine::Node> loader();
    static void registerIn(engine::NodeLoaderLibrary& library);
};
