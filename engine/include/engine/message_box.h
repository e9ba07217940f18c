// SPDX-License-Identifier: MIT
#pragma once
// The platform message box (title, text). The desktop program shows a dialog; headless runs log it.
#include <functional>
#include <string>

namespace engine {

void messageBox(const std::string& text, const std::string& title);
// Host programs install how a message box is shown; the default logs one line.
void setMessageBoxHandler(std::function<void(const std::string& text, const std::string& title)> h);

}  // namespace engine
