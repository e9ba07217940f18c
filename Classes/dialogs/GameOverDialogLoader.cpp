// SPDX-License-Identifier: MIT
#include "dialogs/GameOverDialogLoader.h"

#include "dialogs/GameOverDialog.h"

// Registers GameOverDialog::create() under kClassName, so the reader can build the root node; a
// failed init() yields null.
engine::Ptr<engine::Node> GameOverDialogLoader::loader() {
    return GameOverDialog::create();
}

void GameOverDialogLoader::registerIn(engine::NodeLoaderLibrary& library) {
    library.registerNodeLoader(kClassName, &GameOverDialogLoader::loader);
}
