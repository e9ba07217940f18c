// SPDX-License-Identifier: MIT
#pragma once
// What the host calls back. Safe from any thread: each hands its work to the main thread through
// engine::Director::post before it touches a setting.
namespace HostCallbacks {
void onRewardWX(int code);  // code 0 = the share went through
void onShareSuccess();
void onClickMyAppInterstitial();
void onClickMyGameList();
void onClickRateDialog();
}  // namespace HostCallbacks
