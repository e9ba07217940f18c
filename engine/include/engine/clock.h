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

// Virtual time. With a read step it also moves by that many microseconds at every read, as a phone's
// clock moves between two reads in one frame: the random helper, reseeded from the clock at every call,
// then draws varied numbers, and the same run still repeats exactly.
class VirtualClock : public Clock {
  public:
    explicit VirtualClock(int64_t startMicros = 1'700'000'000'000'000, int64_t readStepMicros = 0)
        : mNow(startMicros), mReadStep(readStepMicros) {}
    int64_t nowMicros() const override { return mNow += mReadStep; }
    void advanceMicros(int64_t us) { mNow += us; }
    void advanceSeconds(double s) { mNow += static_cast<int64_t>(s * 1e6 + 0.5); }
    void setMicros(int64_t us) { mNow = us; }
    int64_t peekMicros() const { return mNow; }  // without the read step

  private:
    mutable int64_t mNow;
    int64_t mReadStep;
};

// The clock the engine (and the game's random helper) reads; defaults to a RealClock.
Clock& currentClock();
void setCurrentClock(Clock* clock);  // not owned; null restores the real clock

}  // namespace engine
