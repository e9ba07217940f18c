// SPDX-License-Identifier: MIT
#pragma once
// Makes the start menu for the scene reader: the file names its root class "GameStartDialog".
#include "engine/scene_reader.h"

class GameStartDialogLoader {
  public:
    static constexpr const char* kClassName = "GameStartDialog";
    static engine::Ptr<engine::Node> loader();
    static void registerIn(engine::NodeLoaderLibrary& library);
};
