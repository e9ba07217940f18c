// SPDX-License-Identifier: MIT
#pragma once
// Runs the game (or the test scene) with the parsed command line; returns the exit status.
#include "cli/CommandLine.h"

namespace desktop {

// 0 done, 1 the game failed (launch, a screenshot), 2 bad input (files named on the command line).
int runProgram(const Options& options, const char* argv0);

}  // namespace desktop
