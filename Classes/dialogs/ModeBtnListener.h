// SPDX-License-Identifier: MIT
#pragma once
// What a mode button tells the start menu when it is released on itself.
class ModeBtnListener {
  public:
    virtual ~ModeBtnListener() = default;
    virtual void onPlay() = 0;
};
