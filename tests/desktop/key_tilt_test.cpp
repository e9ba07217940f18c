// SPDX-License-Identifier: MIT
// Arrow keys lean gradually and settle back.
#include "cli/KeyTilt.h"

#include <gtest/gtest.h>

namespace {

using desktop::KeyTilt;

// Steps one lean value through a chain of key states, each row starting from the lean that the row
// before left.
TEST(KeyTilt, AHeldKeyLeansGraduallyAndAReleasedOneSettles) {
    struct Case {
        int held;
        double seconds, lean;  // after holding `held` for `seconds` more
    };
    KeyTilt tilt;
    // Leaning gains 0.8 a second and stops at 1; settling runs at 4 a second, also under the
    // opposite key until zero: -0.4 plus 0.05 s gives -0.2.
    for (Case c : {Case{1, 0.25, 0.2},
                   {1, 0.25, 0.4},
                   {1, 1.0, 1.0},
                   {0, 0.125, 0.5},
                   {0, 0.5, 0.0},
                   {-1, 0.5, -0.4},
                   {1, 0.05, -0.2},
                   {1, 0.05, 0.0},
                   {1, 0.25, 0.2}}) {
        for (int i = 0; i < 600 && i < static_cast<int>(c.seconds * 600 + 0.5); ++i)
            tilt.step(c.held, 1.0 / 600);
        EXPECT_NEAR(tilt.value(), c.lean, 1e-6) << "held " << c.held << " for " << c.seconds << " s more";
    }
    EXPECT_EQ(tilt.step(1, 0), tilt.value()) << "no time, no change";
}

}  // namespace
