// SPDX-License-Identifier: MIT
#pragma once
// Arrow keys as a tilt a player can steer with: a held key leans further the longer it is held, and a
// released one settles back, instead of one jump to the full lean.
namespace desktop {

class KeyTilt {
  public:
    static constexpr double kRisePerSecond = 0.8;    // from level to the full lean in 1.25 s
    static constexpr double kSettlePerSecond = 4.0;  // back to level in a quarter of a second

    // `held` is the keys' direction on one axis: -1, 0 or 1. Returns the lean in -1..1.
    double step(int held, double dt);
    double value() const { return mValue; }
    void reset() { mValue = 0; }

  private:
    double mValue = 0;
};

}  // namespace desktop
