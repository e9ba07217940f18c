// SPDX-License-Identifier: MIT
#include "base/MyCCUserDefault.h"

#include <cctype>
#include <climits>

#include "base/Base64.h"
#include "base/GameTexts.h"
#include "engine/message_box.h"
#include "engine/user_default.h"

namespace {

// Another writer (a second copy of the game) may have stored a higher value since this copy read it.
std::string keepTheHigher(const std::string& key, const std::string& theirs, const std::string& ours) {
    // Keys arrive here in their encoded form, so the key is decoded before its name can be tested.
    // For a key whose value may also fall, the value being saved wins.
    if (!MyCCUserDefault::onlyRises(base64::decode(key))) return ours;
    // Compared as numbers, because as text "9" would rank above "10". On a tie this copy's value
    // stays.
    return MyCCUserDefault::toInt(base64::decode(theirs)) > MyCCUserDefault::toInt(base64::decode(ours))
               ? theirs
               : ours;
}

// This class reaches the engine's store only through here, so the merge rule and the trouble
// handler are set before its first read or save.
engine::UserDefault& store() {
    auto& s = engine::UserDefault::getInstance();
    // A local static runs its initialiser once, on the first call; the comma expression makes the
    // registration yield the true that is stored.
    static const bool merging = (s.setMerge(keepTheHigher), true);
    (void)merging;
    // Bests and unlocks stay staged and are saved once the disk has room, but the player is told they
    // are not safe yet.
    static const bool telling =
        (s.setTroubleHandler([] { engine::messageBox(GameTexts::kCannotSave.str(), ""); }), true);
    (void)telling;
    return s;
}

}  // namespace

std::string MyCCUserDefault::keyText(const std::string& prefix, int id) {
    // Id 3 with an empty prefix gives "Game_Setting3", and the string key KEY_SCORED gives
    // "KEY_SCORED1000". Changing either part loses sight of the values already saved.
    return (prefix.empty() ? std::string(kDefaultPrefix) : prefix) + std::to_string(id);
}

bool MyCCUserDefault::onlyRises(const std::string& keyText) {
    const std::string number = std::to_string(kStringKeyNumber);
    auto endsWith = [&keyText](const std::string& tail) {
        return keyText.size() >= tail.size() &&
               keyText.compare(keyText.size() - tail.size(), tail.size(), tail) == 0;
    };
    // The suffix covers the best-score keys of all modes, such as KEY_AVOID_HIGH_SCORED1000. A new
    // best-score key has to end in HIGH_SCORED to be kept from falling.
    if (endsWith(std::string("HIGH_SCORED") + number)) return true;
    // The one-way flags share no suffix, so each is compared whole; a new one must be added to
    // this list.
    for (const char* flag : {KEY_RATED_FOR_MODE_1, KEY_SHARED_FOR_MODE_1, KEY_HAS_SHOWED_GUIDE_THEME})
        if (keyText == flag + number) return true;
    return false;
}

int MyCCUserDefault::toInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The wider type holds the one digit that may pass the int range before the loop stops.
    // INT_MAX + 1 itself is let through because its negative, -2147483648, is a valid int.
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturates below
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

namespace {
// The number of SaveBatch objects alive. Batches may nest, as only the return to zero flushes.
int gOpenBatches = 0;
}  // namespace

MyCCUserDefault::SaveBatch::SaveBatch() {
    ++gOpenBatches;
}

MyCCUserDefault::SaveBatch::~SaveBatch() {
    if (--gOpenBatches == 0) store().flush();
}

void MyCCUserDefault::saveDataByKeyValue(std::string prefix, int id, std::string value) {
    auto& s = store();
    s.setStringForKey(base64::encode(keyText(prefix, id)), base64::encode(value));
    // Inside a batch the value is only staged here, and the destructor of the last batch flushes
    // it.
    if (gOpenBatches == 0) s.flush();
}

std::string MyCCUserDefault::getDataForKey(std::string prefix, int id) {
    const std::string stored = store().getStringForKey(base64::encode(keyText(prefix, id)));
    return base64::decode(stored);
}

void MyCCUserDefault::saveForStringKey(std::string key, std::string value) {
    saveDataByKeyValue(std::move(key), kStringKeyNumber, std::move(value));
}

std::string MyCCUserDefault::getForStringKey(std::string key) {
    return getDataForKey(std::move(key), kStringKeyNumber);
}

void MyCCUserDefault::saveIntForStringKey(std::string key, int value) {
    saveForStringKey(std::move(key), std::to_string(value));
}

int MyCCUserDefault::getIntForStringKey(std::string key) {
    // An empty or non-numeric text reads as 0, so a caller cannot tell it from a stored 0.
    return toInt(getForStringKey(std::move(key)));
}

void MyCCUserDefault::saveIntForKey(int id, int value) {
    saveDataByKeyValue("", id, std::to_string(value));
}

int MyCCUserDefault::getIntForKey(int id) {
    return toInt(getDataForKey("", id));
}
