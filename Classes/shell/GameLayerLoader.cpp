// SPDX-License-Identifier: MIT
#include "shell/GameLayerLoader.h"

#include "shell/GameLayer.h"

// Ties kClassName to GameLayer::create; registerIn has to run before the scene file is read.
engine::Ptr<engine::Node> GameLayerLoader::loader() {
    return GameLayer::create();
}

void GameLayerLoader::registerIn(engine::NodeLoaderLibrary& library) {
    library.registerNodeLoader(kClassName, &GameLayerLoader::loader);
}
