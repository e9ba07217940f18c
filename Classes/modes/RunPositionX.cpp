// SPDX-License-Identifier: MIT
#include "modes/RunPositionX.h"

// Makes the Ptr-owned holder of one x; the private constructor keeps callers to this path.
engine::Ptr<RunPositionX> RunPositionX::create(float x) {
    return engine::Ptr<RunPositionX>(new RunPositionX(x));
}
