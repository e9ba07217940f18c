// SPDX-License-Identifier: MIT
#include "cli/GamepadPlay.h"

#include <algorithm>

namespace desktop {

// Turns the A button and the left stick into finger actions, returned as a list for the caller to
// carry out. Pressing A creates mHeld, which stick() then moves and releasing A ends; a press
// while held or a release without one gives no actions. This helper reads mHeld and its
// stickCentre unchecked, so callers must have tested both.
PadPoint GamepadPlay::pointOnStick() const {
    const PadPoint c = *mHeld->stickCentre;
    // A hair inside the rim, so a full push still lands on the stick.
    const float r = mHeld->stickRadius * 0.95f;
    return {c.x + static_cast<float>(std::clamp(mX, -1.0, 1.0)) * r,
            c.y + static_cast<float>(std::clamp(mY, -1.0, 1.0)) * r};
}

std::vector<PadAction> GamepadPlay::stick(double x, double y) {
    // The direction is stored even with no finger down, so a stick already pushed when A is
    // pressed counts at once.
    mX = x;
    mY = y;
    if (!mHeld || !mHeld->stickCentre) return {};
    mHeld->at = pointOnStick();
    return {{PadAction::Kind::Move, mHeld->at}};
}

std::vector<PadAction> GamepadPlay::button(PadButton b, bool down, const PadScene& scene) {
    switch (b) {
        case PadButton::A:
            if (down && !mHeld) {
                // The stick's place and radius are copied at the press; later scenes do not change
                // them while the finger is held.
                mHeld = Held{scene.screenCentre, scene.stickCentre, scene.stickRadius};
                // The finger lands on the stick's centre, then follows the left stick.
                if (scene.stickCentre) {
                    mHeld->at = *scene.stickCentre;
                    std::vector<PadAction> out{{PadAction::Kind::Down, mHeld->at}};
                    if (mX != 0 || mY != 0) {
                        mHeld->at = pointOnStick();
                        out.push_back({PadAction::Kind::Move, mHeld->at});
                    }
                    return out;
                }
                return {{PadAction::Kind::Down, mHeld->at}};
            }
            if (!down && mHeld) {
                // The point is copied out first, because reset() destroys the Held it lives in.
                const PadPoint at = mHeld->at;
                mHeld.reset();
                return {{PadAction::Kind::Up, at}};
            }
            return {};
        case PadButton::Start:
            if (down && scene.gameOverShowing) return {{PadAction::Kind::Retry, {}}};
            return {};
        case PadButton::Other:
            return {};
    }
    return {};
}

}  // namespace desktop
