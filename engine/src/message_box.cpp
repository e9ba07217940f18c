// SPDX-License-Identifier: MIT
#include "engine/message_box.h"

#include "engine/log.h"

namespace engine {

namespace {
// Passes text and title to one replaceable handler, or logs them when none is set. The handler is
// a function-local static, so it exists on first use even during static initialisation.
std::function<void(const std::string&, const std::string&)>& handler() {
    static std::function<void(const std::string&, const std::string&)> h;
    return h;
}
}  // namespace

void messageBox(const std::string& text, const std::string& title) {
    if (auto& h = handler()) {
        h(text, title);
        return;
    }
    logInfo("message box: " + title + ": " + text);
}

void setMessageBoxHandler(std::function<void(const std::string& text, const std::string& title)> h) {
    handler() = std::move(h);
}

}  // namespace engine
