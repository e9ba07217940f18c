// SPDX-License-Identifier: MIT
#include "engine/device.h"

#include <atomic>

namespace engine {

namespace {
// Two process-wide settings kept as atomics, so one thread may set a value while another reads it;
// relaxed order is enough because neither value guards other data.
std::atomic<Language> gLanguage{Language::English};
std::atomic<bool> gFingerHides{true};
}  // namespace

Language getCurrentLanguage() {
    return gLanguage.load(std::memory_order_relaxed);
}
void setCurrentLanguage(Language lang) {
    gLanguage.store(lang, std::memory_order_relaxed);
}

bool fingerHidesWhatItHolds() {
    return gFingerHides.load(std::memory_order_relaxed);
}
void setFingerHidesWhatItHolds(bool hides) {
    gFingerHides.store(hides, std::memory_order_relaxed);
}

}  // namespace engine
