// SPDX-License-Identifier: MIT
#pragma once
// Time as the game reads it. Tests and headless runs use the virtual clock so runs repeat exactly.
#include <cstdint>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t nowMicros() const = 0;  // microseconds since an arbitrary epoch
};

class RealClock : public Clock {
  public:
    int64_t nowMicros() const override;  // wall-clock time since 1970 (gettimeofday)
};

// Virtual time. With a read step it also moves by about that many microseconds at every read, as a
// phone's clock moves between two reads in one frame: the random helper, reseeded from the clock at every
// call, then draws varied numbers, and the same run still repeats exactly. The step varies (1 to twice the
// given step, from a fixed sequence): with a constant step a fixed pattern of calls would draw alike.
class VirtualClock : public Clock {
  public:
    explicit VirtualClock(int64_t startMicros = 1'700'000'000'000'000, int64_t readStepMicros = 0)
        : mNow(startMicros), mReadStep(readStepMicros) {}
    int64_t nowMicros() const override {
        if (mReadStep > 0) {
            mJitter = mJitter * 6364136223846793005ULL + 1442695040888963407ULL;
            mNow += 1 + static_cast<int64_t>((mJitter >> 33) % static_cast<uint64_t>(2 * mReadStep));
        }
        return mNow;
    }
    void advanceMicros(int64_t us) { mNow += us; }
    void advanceSeconds(double s) { mNow += static_cast<int64_t>(s * 1e6 + 0.5); }
    // Sets the time and restarts the step sequence, so what follows repeats what followed before.
    void setMicros(int64_t us) {
        mNow = us;
        mJitter = kJitterSeed;
    }
    int64_t peekMicros() const { return mNow; }  // without the read step

  private:
    mutable int64_t mNow;
    static constexpr uint64_t kJitterSeed = 0x2545F4914F6CDD1DULL;
    mutable uint64_t mJitter = kJitterSeed;
    int64_t mReadStep;
};

// The clock the engine (and the game's random helper) reads; defaults to a RealClock.
Clock& currentClock();
void setCurrentClock(Clock* clock);  // not owned; null restores the real clock

}  // namespace engine
