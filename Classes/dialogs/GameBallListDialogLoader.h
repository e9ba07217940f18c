// SPDX-License-Identifier: MIT
#pragma once
// Makes the ball list for the scene reader: the file names its root class "GameBallLayer".
#include "engine/scene_reader.h"

class GameBallListDialogLoader {
  public:
    static constexpr const char* kClassName = "GameBallLayer";
    static engine::Ptr<engine::Node> loader();
    static void registerIn(engine::NodeLoaderLibrary& library);
};
