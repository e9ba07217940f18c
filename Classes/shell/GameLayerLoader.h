// SPDX-License-Identifier: MIT
#pragma once
// Makes the game scene's root for the scene reader: the file names its root class "GameLayer".
#include "engine/scene_reader.h"

class GameLayerLoader {
  public:
    static constexpr const char* kClassName = "GameLayer";
    static engine::Ptr<engine::Node> loader();
    static void registerIn(engine::NodeLoaderLibrary& library);
};
