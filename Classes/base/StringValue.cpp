// SPDX-License-Identifier: MIT
#include "base/StringValue.h"

#include "engine/device.h"

// Asks the engine at each call, so the choice is not cached here.
const char* StringValue::str() const {
    return engine::getCurrentLanguage() == engine::Language::Chinese ? mCn : mEn;
}
