// SPDX-License-Identifier: MIT
#include "dialogs/BallList.h"

#include "dialogs/BallBtn.h"

namespace {
// Creates the skin buttons, lays them out in a grid and gives them one shared listener. A button's
// tag is kTagBase plus its skin, which is how getBallBtn() finds it again: skin 7 has tag 5007.
constexpr int kTagBase = 5000;
}

engine::Ptr<BallList> BallList::create(BallBtnListener* listener) {
    engine::Ptr<BallList> list(new BallList());
    if (!list->init(listener)) return nullptr;
    return list;
}

bool BallList::init(BallBtnListener* listener) {
    if (!Layer::init()) return false;
    mListener = listener;
    // The scroll view moves its container by the lower-left corner, so the list keeps layer placement.
    setContentSize({kWidth, kHeight});
    for (int c = 1; c <= 3; ++c) {
        for (int r = 0; r < 16; ++r) {
            // Skins run left to right, then down: column 2 of the second row (c = 2, r = 1) is
            // skin 5 at 320, 2179.
            auto btn = BallBtn::create(c + 3 * r);
            // A button that fails leaves a gap; the others keep their places.
            if (!btn) continue;
            btn->setPosition(117 + 203 * float(c - 1), 2313 - 134 * float(r));
            addChild(btn, 0, kTagBase + btn->getSkin());
            btn->setBallBtnListener(listener);
        }
    }
    return true;
}

BallBtn* BallList::getBallBtn(int skin) const {
    return dynamic_cast<BallBtn*>(getChildByTag(kTagBase + skin));
}
