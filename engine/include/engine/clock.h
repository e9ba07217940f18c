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

class VirtualClock : public Clock {
public:
    explicit VirtualClock(int64_t startMicros = 1'700'000'000'000'000) : mNow(startMicros) {}
    int64_t nowMicros() const override { return mNow; }
    void advanceMicros(int64_t us) { mNow += us; }
    void advanceSeconds(double s) { mNow += static_cast<int64_t>(s * 1e6 + 0.5); }

private:
    int64_t mNow;
};

// The clock the engine (and the game's random helper) reads; defaults to a RealClock.
Clock& currentClock();
void setCurrentClock(Clock* clock);  // not owned; null restores the real clock

}  // namespace engine
