// SPDX-License-Identifier: MIT
#include "cli/Locale.h"

#include <cctype>

namespace desktop {

namespace {

enum class Language { None, Chinese, Other };

// "zh_CN.UTF-8" -> Chinese; None for the C locale, which names no language. Compared in place: a
// returned short string trips a false -Wrestrict in GCC 12's optimiser.
Language languageOf(const std::string& locale) {
    std::size_t n = 0;
    while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
    const auto is = [&](const char* name) {
        std::size_t i = 0;
        for (; name[i]; ++i)
            if (i >= n || std::tolower(static_cast<unsigned char>(locale[i])) != name[i]) return false;
        return i == n;
    };
    if (n == 0 || is("c") || is("posix")) return Language::None;
    return is("zh") ? Language::Chinese : Language::Other;
}

}  // namespace

bool prefersChinese(const LocaleSources& s) {
    std::vector<std::string> order;
    order.push_back(s.lcAll);
    order.insert(order.end(), s.preferred.begin(), s.preferred.end());
    order.push_back(s.lcMessages);
    order.push_back(s.lang);
    for (const std::string& locale : order) {
        const Language lang = languageOf(locale);
        if (lang != Language::None) return lang == Language::Chinese;
    }
    return false;
}

}  // namespace desktop
