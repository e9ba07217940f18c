// SPDX-License-Identifier: MIT
#include "dialogs/GameStartDialogLoader.h"

#include "dialogs/GameStartDialog.h"

// Registers GameStartDialog::create() under kClassName, so the reader can build the root node; a
// failed init() yields null.
engine::Ptr<engine::Node> GameStartDialogLoader::loader() {
    return GameStartDialog::create();
}

void GameStartDialogLoader::registerIn(engine::NodeLoaderLibrary& library) {
    library.registerNodeLoader(kClassName, &GameStartDialogLoader::loader);
}
