// SPDX-License-Identifier: MIT
#include "base/MyCCUserDefault.h"

#include <cctype>
#include <climits>

#include "base/Base64.h"
#include "engine/user_default.h"

std::string MyCCUserDefault::keyText(const std::string& prefix, int id) {
    return (prefix.empty() ? std::string(kDefaultPrefix) : prefix) + std::to_string(id);
}

int MyCCUserDefault::toInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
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

void MyCCUserDefault::saveDataByKeyValue(std::string prefix, int id, std::string value) {
    auto& store = engine::UserDefault::getInstance();
    store.setStringForKey(base64::encode(keyText(prefix, id)), base64::encode(value));
    store.flush();
}

std::string MyCCUserDefault::getDataForKey(std::string prefix, int id) {
    const std::string stored =
        engine::UserDefault::getInstance().getStringForKey(base64::encode(keyText(prefix, id)));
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
    return toInt(getForStringKey(std::move(key)));
}

void MyCCUserDefault::saveIntForKey(int id, int value) {
    saveDataByKeyValue("", id, std::to_string(value));
}

int MyCCUserDefault::getIntForKey(int id) {
    return toInt(getDataForKey("", id));
}
