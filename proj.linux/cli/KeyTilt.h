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

// The reading the game gets on one axis once the keys that leaned it are released. A tilt mode that keeps
// its speed in the dead zone around level (GRAVITY) would let the ball drift on at the last reading's
// speed; a level phone's reading hovers about level instead, so once the settled reading is inside the
// dead zone this reports it just beyond, the other way first and then each way in turn, and the ball
// stays where it is.
class LevelReading {
  public:
    static constexpr double kDeadZoneG = 3.0 / 128;  // readings the tilt modes take as level
    static constexpr double kHoverG = 0.025;         // just beyond it: 25.6 points a second, 0.43 a frame

    // `x` is the smoothed reading; `leaning` whether a key is held (or the stick is off centre) now.
    double report(double x, bool leaning);
    // A reading set from elsewhere (a script's exact tilt) is reported as it is until keys lean again.
    void reset() { mArmed = false; }

  private:
    bool mArmed = false;  // keys leaned since the reading was last level by itself
    double mLast = 0;     // the last reading reported beyond the dead zone
};

}  // namespace desktop
