// SPDX-License-Identifier: MIT
#pragma once
// A gamepad's buttons as a player's finger, kept apart from SDL so tests can check them: A is a tap
// (down on press, up on release) on the on-screen stick when a mode shows one, which the left stick then
// pushes, otherwise at the screen's centre; Start retries from the game over dialog.
#include <optional>
#include <vector>

namespace desktop {

enum class PadButton { A, Start, Other };

struct PadPoint {
    float x = 0, y = 0;  // design points
};

// What the game shows at the moment a button is pressed.
struct PadScene {
    std::optional<PadPoint> stickCentre;  // an on-screen stick that takes a finger
    float stickRadius = 0;
    PadPoint screenCentre;
    bool gameOverShowing = false;
};

struct PadAction {
    enum class Kind { Down, Move, Up, Retry } kind;
    PadPoint at;
};

class GamepadPlay {
  public:
    // The left stick as a direction in -1..1 on each axis, y up.
    std::vector<PadAction> stick(double x, double y);
    std::vector<PadAction> button(PadButton b, bool down, const PadScene& scene);
    // Focus lost or the pad gone: the finger is lifted without a tap (the caller cancels it).
    void forget() { mHeld.reset(); }
    bool holding() const { return mHeld.has_value(); }

  private:
    PadPoint pointOnStick() const;
    struct Held {
        PadPoint at;
        std::optional<PadPoint> stickCentre;
        float stickRadius = 0;
    };
    std::optional<Held> mHeld;
    double mX = 0, mY = 0;
};

}  // namespace desktop
