// SPDX-License-Identifier: MIT
#include "dialogs/GameBallListDialogLoader.h"

#include "dialogs/GameBallListDialog.h"

// Lets the scene reader build a GameBallListDialog wherever a layout names its class, by
// registering create() under kClassName.
engine::Ptr<engine::Node> GameBallListDialogLoader::loader() {
    return GameBallListDialog::create();
}

void GameBallListDialogLoader::registerIn(engine::NodeLoaderLibrary& library) {
    library.registerNodeLoader(kClassName, &GameBallListDialogLoader::loader);
}
