// SPDX-License-Identifier: MIT
#pragma once
// What the host services (leaderboards, sharing) need to know of the mode being played. Declared here,
// below the host, and answered by the catalogue, which knows every mode.
#include "base/StringValue.h"

struct CurrentModeFacts {
    StringValue title;
    const char* bestScoreKey;   // the mode's own, or mode 0's for an index without one
    const char* leaderboardId;  // likewise
};

// The facts of the stored current mode.
CurrentModeFacts currentModeFacts();
