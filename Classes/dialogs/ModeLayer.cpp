// SPDX-License-Identifier: MIT
#include "dialogs/ModeLayer.h"

#include <algorithm>

#include "dialogs/DialogSupport.h"
#include "dialogs/ModeBtn.h"

// Fills one page with mode buttons and gives each the page's listener, so a tap goes from the
// button straight to that listener without passing through this layer.
engine::Ptr<ModeLayer> ModeLayer::create(int page, ModeBtnListener* listener) {
    engine::Ptr<ModeLayer> layer(new ModeLayer());
    if (!layer->init(page, listener)) return nullptr;
    return layer;
}

bool ModeLayer::init(int page, ModeBtnListener* listener) {
    if (!Layer::init()) return false;
    mPage = page;
    mListener = listener;
    const float w = dialogs::visibleWidth();
    setContentSize({w, kHeight});
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});

    // The last page is short: page 3 leaves 45 - 36 = 9 buttons, and (9 + 2) / 3 rounds up to 3
    // rows.
    const int count = std::min(kPerPage, kModeCount - kPerPage * page);
    const int rows = (count + 2) / 3;
    const float x0 = float(int((w - 640) / 2)) + 80;
    for (int j = 0; j < 3; ++j) {
        for (int r = 0; r < rows; ++r) {
            // Indexes run along the rows although the loops go down the columns: column 1, row 2
            // is button 7.
            const int n = 3 * r + j;
            if (n >= count) break;
            auto btn = ModeBtn::create(page * kPerPage + n);
            if (!btn) continue;
            btn->setPosition(x0 + 165 * j + 75, 380 - 95 * r - 40);
            addChild(btn);
            btn->setModeBtnListener(listener);
        }
    }
    return true;
}
