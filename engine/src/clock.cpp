// SPDX-License-Identifier: MIT
#include "engine/clock.h"

#include <sys/time.h>

#include <atomic>

namespace engine {

// Supplies wall-clock time in microseconds since the Unix epoch, unless setCurrentClock() has
// installed another clock; null brings the real one back. The installed clock is not owned here.
int64_t RealClock::nowMicros() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1'000'000 + tv.tv_usec;
}

namespace {
RealClock gRealClock;
std::atomic<Clock*> gClock{nullptr};
}  // namespace

Clock& currentClock() {
    Clock* c = gClock.load(std::memory_order_acquire);
    return c ? *c : gRealClock;
}

void setCurrentClock(Clock* clock) {
    gClock.store(clock, std::memory_order_release);
}

}  // namespace engine
