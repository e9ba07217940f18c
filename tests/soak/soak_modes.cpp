// SPDX-License-Identifier: MIT
// The soak bot's mode list, straight from the catalogue, so a mode joins the soak by being made there.
// One line for every mode with a playfield: INDEX ACCESS BEST_KEY BOARD TITLE, tab-separated; the best
// key is the store's key text before encoding.
#include <cstdio>
#include <string>

#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"

namespace {

const char* accessName(ModeAccess access) {
    switch (access) {
        case ModeAccess::Free:
            return "free";
        case ModeAccess::RateLocked:
            return "rate";
        case ModeAccess::ShareLocked:
            return "share";
        case ModeAccess::StoreLink:
            return "store";
    }
    return "?";
}

}  // namespace

int main() {
    for (int i = 0; i < kModeCount; ++i) {
        const ModeRecord* mode = findModeRecord(i);
        if (!mode || !mode->create) continue;
        const ModeRecord& scored = scoreRecordFor(i);
        const std::string key =
            MyCCUserDefault::keyText(scored.bestScoreKey, MyCCUserDefault::kStringKeyNumber);
        std::printf("%d\t%s\t%s\t%s\t%s\n", i, accessName(mode->access), key.c_str(), scored.leaderboardId,
                    mode->title.en());
    }
    std::printf("#counter\t%s\n", MyCCUserDefault::keyText("", kSettingGameOverCounter).c_str());
    std::printf("#level\t%s\n",
                MyCCUserDefault::keyText(KEY_CURRENT_LEVEL, MyCCUserDefault::kStringKeyNumber).c_str());
    return 0;
}
