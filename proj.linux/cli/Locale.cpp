// SPDX-License-Identifier: MIT
#include "cli/Locale.h"

#include <cctype>

namespace desktop {

namespace {

// "zh_CN.UTF-8" -> "zh"; "" for the C locale, which names no language.
std::string languageOf(const std::string& locale) {
    std::string lang;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lang == "c" || lang == "posix") return "";
    return lang;
}

}  // namespace

bool prefersChinese(const LocaleSources& s) {
    std::vector<std::string> order;
    order.push_back(s.lcAll);
    order.insert(order.end(), s.preferred.begin(), s.preferred.end());
    order.push_back(s.lcMessages);
    order.push_back(s.lang);
    for (const std::string& locale : order) {
        const std::string lang = languageOf(locale);
        if (!lang.empty()) return lang == "zh";
    }
    return false;
}

}  // namespace desktop
