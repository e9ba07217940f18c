// SPDX-License-Identifier: MIT
// orbit-sprint: the game in a desktop window, or headless for tests (see --help).
#include <cstdio>

#include "DesktopApp.h"
#include "cli/CommandLine.h"

#ifndef OS_VERSION
#define OS_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    auto cl = desktop::parseCommandLine(argc, argv);
    if (!cl.ok()) {
        std::fprintf(stderr, "orbit-sprint: %s\n", cl.error.c_str());
        return 2;
    }
    if (cl.options.help) {
        std::fputs(desktop::usageText().c_str(), stdout);
        return 0;
    }
    if (cl.options.version) {
        std::printf("orbit-sprint %s\n", OS_VERSION);
        return 0;
    }
    return desktop::runProgram(cl.options, argc > 0 ? argv[0] : nullptr);
}
