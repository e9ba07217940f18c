// SPDX-License-Identifier: MIT
#include "base/GameTexts.h"

#include "base/HostBridge.h"

namespace GameTexts {
// Defines the texts shared across the game as English and Chinese pairs, plus one lookup that
// chooses by the host's answer instead of the display language. Each pair holds two pointers to
// string literals and is built by a constexpr constructor, so it is ready before any dynamic
// initialiser runs and nothing has to be freed.
const StringValue kGameTitle("ORBIT SPRINT", "轨道疾跑");
const StringValue kSubtitle("AWESOME FAST-PACED GAMES", "虐心小游戏合集");
const StringValue kStyleTitle("Game style", "游戏风格");
const StringValue kStyleHint("Select a color you like", "选择您喜欢的颜色开始游戏");
const StringValue kBack("Back", "返回");
const StringValue kConfirm("Ok", "确定");
const StringValue kCancel("Cancel", "取消");
const StringValue kColorPickerTitle("SET CUSTOM COLOR", "设置颜色");
const StringValue kColorPickerCancel("CANCEL", "取 消");
const StringValue kColorPickerConfirm("OK", "确 定");
const StringValue kOffline("No internet connection!", "没有网络!");
const StringValue kCannotSave(
    "Your progress cannot be saved: the device's storage is full or cannot be written.",
    "无法保存进度：设备存储空间已满或无法写入。");
const StringValue kStyleGuide("YOU CAN CHOOSE A FAVORITE\nGAME STYLE BY CLICK THIS BUTTON.",
                              "你可以通过点击这个按钮来选择一个\n你最爱的游戏颜色风格。");
const StringValue kBallListTitle("SELECT BALL", "角色选择");
// Both languages must keep the same single conversion, since one double is passed whichever text
// is chosen; 9.96 prints as 10.0.
const StringValue kTimeLeft("TIME LEFT:%2.1f'", "剩余时间:%2.1f'");
const StringValue kStart("START", "开始");
const StringValue kResumeHint("HOLD TO RESUME", "拖拽小球继续");

const char* resumeHint() {
    // The host is asked at each call, and when it cannot answer the result is false and the
    // English text is returned.
    return kResumeHint.pick(hostSaysChineseUser());
}
}  // namespace GameTexts
