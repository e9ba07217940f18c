// SPDX-License-Identifier: MIT
#pragma once
// The desktop's language, decided from what the session asks for.
#include <string>
#include <vector>

namespace desktop {

struct LocaleSources {
    std::string lcAll;                   // LC_ALL: overrides everything when set
    std::vector<std::string> preferred;  // the desktop's preferred languages, best first ("zh_CN", "en")
    std::string lcMessages, lang;        // the fallbacks when the desktop names no language
};

// True when the first language that names one (skipping "C" and "POSIX") is Chinese.
bool prefersChinese(const LocaleSources& s);

}  // namespace desktop
