#include "engine/device.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<Language> gLanguage{Language::English};
}

Language getCurrentLanguage() {
    return gLanguage.load(std::memory_order_relaxed);
}
void setCurrentLanguage(Language lang) {
    gLanguage.store(lang, std::memory_order_relaxed);
}

}  // namespace engine
