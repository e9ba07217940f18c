// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes given to the desktop program's input-script parser give events or one error
// line naming the line, never a crash; any argument list gives options or one error line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    desktop::InputScript s = desktop::parseInputScript(text, "f");
    if (s.ok() == !s.error.empty()) std::abort();
    if (!s.ok() && (s.error.rfind("f:", 0) != 0 || s.error.find('\n') != std::string::npos)) std::abort();
    uint64_t last = 0;
    for (const auto& e : s.events) {
        if (e.frame < last) std::abort();  // frames never go down
        last = e.frame;
    }

    // The same bytes as a command line: NUL separates the arguments.
    std::vector<std::string> args{"orbit-sprint"};
    std::string cur;
    for (char c : text) {
        if (c == '\0') {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    args.push_back(cur);
    auto cl = desktop::parseCommandLine(args);
    if (!cl.ok() && cl.error.find('\n') != std::string::npos) std::abort();
    return 0;
}
