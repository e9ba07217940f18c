// SPDX-License-Identifier: MIT
#include "catalogue/ModeCatalogue.h"

#include "base/CurrentMode.h"

#include "base/HostBridge.h"
#include "base/MyCCUserDefault.h"
#include "lines/GameContainer.h"
#include "modes/AvoidGameContainer.h"
#include "modes/BVBGameContainer.h"
#include "modes/BeatGameContainer.h"
#include "modes/BlocksGameContainer.h"
#include "modes/BrainGameContainer.h"
#include "modes/CarGameContainer.h"
#include "modes/CatchGameContainer.h"
#include "modes/ClimbGameContainer.h"
#include "modes/DashGameContainer.h"
#include "modes/DiscolorGameContainer.h"
#include "modes/DodgeGameContainer.h"
#include "modes/DualLineGameContainer.h"
#include "modes/FallGameContainer.h"
#include "modes/FlapGameContainer.h"
#include "modes/FloorsGameContainer.h"
#include "modes/FlyGameContainer.h"
#include "modes/GameBounceContainer.h"
#include "modes/GameSnakeContainer.h"
#include "modes/GravityGameContainer.h"
#include "modes/HopGameContainer.h"
#include "modes/JoinGameContainer.h"
#include "modes/JoystickGameContainer.h"
#include "modes/JumpGameContainer.h"
#include "modes/LeapGameContainer.h"
#include "modes/MatchGameContainer.h"
#include "modes/PanelGameContainer.h"
#include "modes/PianoTileGameContainer.h"
#include "modes/PlaneGameContainer.h"
#include "modes/RadicalGameContainer.h"
#include "modes/RunGameContainer.h"
#include "modes/RushGameContainer.h"
#include "modes/ShootGameContainer.h"
#include "modes/SmashGameContainer.h"
#include "modes/SpinnerGameContainer.h"
#include "modes/SplitGameContainer.h"
#include "modes/SpringGameContainer.h"
#include "modes/TunnelGameContainer.h"
#include "modes/TwistGameContainer.h"
#include "modes/UpGameContainer.h"
#include "modes/WallGameContainer.h"
#include "modes/WheelGameContainer.h"
#include "modes/ZagaGameContainer.h"
#include "modes/ZigZagGameContainer.h"
#include "playfield/Container.h"

namespace {

using A = ModeAccess;
// Stands for "no text". Both pointers are null, and the lookups below recognise it by a null en(),
// so it must be tested for before it is drawn or copied into a string.
constexpr StringValue kNoText(nullptr, nullptr);

using Factory = PlayfieldFactory;
// A typed null for a row that has no playfield class at all, as with mode 26; createPlayfieldFor
// treats it the same as a class that is not ready yet.
constexpr Factory kNoPlayfield = nullptr;

// A mode's factory once its playfield class is ready; null (the button starts nothing) before.
template <class T>
constexpr Factory playfieldOf() {
    // The choice is made from the type alone, so a row can name its class before that class is
    // playable. Once PlayfieldReady<T> turns true the row gets its factory with no edit to the
    // table.
    return PlayfieldReady<T>::value ? &makePlayfield<T> : nullptr;
}

// The mode whose playfield draws from the dual sheet's batch.
constexpr ModeRecord withDualSheet(ModeRecord record) {
    // The record came in by value, so this changes a copy and returns it, as do the other wrappers
    // below. Each of them sets one field of its own, so they can be nested in any order: mode 43
    // applies its label size outside startsBy, mode 38 inside it. In the table only mode 23 uses
    // this one.
    record.dualSheet = true;
    return record;
}

// How play begins: on the mode's input, after a countdown, or by itself after a wait.
constexpr ModeRecord startsBy(ModeRecord record, PlayStart start) {
    // Row 26, which has no playfield, is the one row without this wrapper. Rows using a wait take
    // its length from constants of the playfield class, so the delay is tuned there and not in the
    // table; modes 6 and 11 pass the same constant for the first try and a retry, mode 25 passes
    // two different ones.
    record.start = start;
    return record;
}

// A title too long for the menu button's usual size.
constexpr ModeRecord labelSized(ModeRecord record, float size) {
    // Only the menu button's text size is set here, not the title itself. Two rows need it: BALL
    // VS BLOCK at 20 and PIANO TILE at 25.
    record.labelSize = size;
    return record;
}

// A mode that keeps the banner ad out of its way.
constexpr ModeRecord banner(ModeRecord record, BannerRule rule) {
    // Rows without this wrapper keep the rule that ModeRecord or labelled gives them. Modes 17,
    // 33, 35, 41 and 42 hide the banner while playing, and mode 44 uses the stricter
    // HiddenFromEveryMove.
    record.banner = rule;
    return record;
}

// Where a mode keeps its tip, when not at the scene's usual height.
constexpr ModeRecord tipAt(ModeRecord record, float y) {
    // The height depends on what the playfield draws, so it has to be looked at again when that
    // layout moves. Mode 20 takes it from SpringGameContainer::kPromptY to stay in step with its
    // class; the other rows give a plain number.
    record.tipY = y;
    return record;
}

// The full form of a row, for a mode whose game over label differs from its title, whose access is
// not Free, or which shows an image as its prompt. Mode 2 is the one row that passes an image,
// with kNoText as its prompt. How play begins and the banner rule are not parameters, so they are
// added by wrapping the result.
constexpr ModeRecord labelled(int i, Factory create, StringValue title, StringValue label, const char* key,
                              const char* board, A access, StringValue prompt, StringValue image = kNoText) {
    // The values are matched to ModeRecord's members by position, so a member added or moved there
    // has to be followed here. Key and board are both const char*, and swapping them would compile
    // without a word.
    return ModeRecord{i, create, title, label, key, board, access, prompt, image, 400, false};
}

// Modes whose game over label is their title.
constexpr ModeRecord titled(int i, Factory create, StringValue title, const char* key, const char* board,
                            StringValue prompt) {
    // The title is passed twice, once as the menu title and once as the game over label, and
    // access is fixed to Free. A mode that needs a lock, such as 3 or 23, has to use labelled
    // instead.
    return labelled(i, create, title, title, key, board, A::Free, prompt);
}

// A row's position is its mode index, and its first argument must repeat that number, because
// findModeRecord goes by position alone. The index is also what the settings store keeps as the
// current level, so new modes belong at the end; inserting one would shift the stored choices of
// existing players. Keys and leaderboard ids name saved scores and must stay as they are even when
// a title changes: mode 40 is titled LAVA but scores under KEY_HOP_HIGH_SCORED. Too many rows fail
// to compile, while too few leave default records at the end.
const ModeRecord kModes[kModeCount] = {
    startsBy(labelled(0, playfieldOf<GameContainer>(), {"FOLLOW", "跟随模式"}, {"FOLLOW MODE", "跟随模式"},
                      KEY_HIGH_SCORED, "com.qmv.games.pathlumen.followmode.highscores", A::Free,
                      {"HOLD TO START", "按住小球移动"}),
             PlayStart::onInput()),
    startsBy(labelled(1, playfieldOf<GravityGameContainer>(), {"GRAVITY", "重力模式"},
                      {"GRAVITY MODE", "重力模式"}, "KEY_GRAVITY_HIGH_SCORED",
                      "com.qmv.games.pathlumen.gravitymode.highscores", A::Free,
                      {"SHAKE TO START", "晃动设备移动小球"}),
             PlayStart::countdown({.first = 1.0f, .retry = 0.8f, .go = 0.8f})),
    startsBy(labelled(2, playfieldOf<PanelGameContainer>(), {"PANEL", "面板模式"}, {"PANEL MODE", "面板模式"},
                      "KEY_PANEL_HIGH_SCORED", "com.qmv.games.pathlumen.panelmode.highscores", A::Free,
                      kNoText, {"touchpanel.png", "touchpanel_cn.png"}),
             PlayStart::onInput()),
    startsBy(labelled(3, playfieldOf<JoystickGameContainer>(), {"JOYSTICK", "摇杆模式"},
                      {"JOYSTICK MODE", "摇杆模式"}, "KEY_JOYSTICK_HIGH_SCORED",
                      "com.qmv.games.pathlumen.joystickmode.highscores", A::RateLocked, kNoText),
             PlayStart::onInput()),
    startsBy(labelled(4, playfieldOf<AvoidGameContainer>(), {"AVOID", "躲避模式"}, {"AVOID MODE", "躲避模式"},
                      "KEY_AVOID_HIGH_SCORED", "com.qmv.games.pathlumen.avoidmode.highscores", A::Free,
                      {"HOLD TO START", "按住拖动小球"}),
             PlayStart::onInput()),
    startsBy(
        labelled(5, playfieldOf<ZigZagGameContainer>(), {"ZIGZAG", "疾行模式"}, {"ZIGZAG MODE", "疾行模式"},
                 "KEY_ZIGZAG_HIGH_SCORED", "com.qmv.games.pathlumen.zigzagmode.highscores", A::Free,
                 {"TAP SWITCH DIRECTION", "点击改变小球方向"}),
        PlayStart::countdown({.first = 1.0f, .retry = 0.8f, .go = 0.8f})),
    startsBy(labelled(6, playfieldOf<DodgeGameContainer>(), {"DODGE", "闪躲模式"}, {"DODGE MODE", "闪躲模式"},
                      "KEY_DODGE_HIGH_SCORED", "com.qmv.games.pathlumen.dodgemode.highscores", A::Free,
                      {"TAP MOVE BARRIER", "点击移动障碍"}),
             PlayStart::after({.first = DodgeGameContainer::DodgeGameContainer::kStartDelay,
                               .retry = DodgeGameContainer::DodgeGameContainer::kStartDelay})),
    startsBy(labelled(7, playfieldOf<DashGameContainer>(), {"DASH", "冲刺模式"}, {"DASH MODE", "冲刺模式"},
                      "KEY_DASH_HIGH_SCORED", "com.qmv.games.pathlumen.dashmode.highscores", A::Free,
                      {"TOUCH TO SPEED", "触摸加速"}),
             PlayStart::countdown({.first = 1.0f, .retry = 0.8f, .go = 0.8f})),
    startsBy(labelled(8, playfieldOf<ClimbGameContainer>(), {"CLIMB", "攀爬模式"}, {"CLIMB MODE", "攀爬模式"},
                      "KEY_CLIMB_HIGH_SCORED", "com.qmv.games.pathlumen.climbmode.highscores", A::Free,
                      {"TAP FLY FROM\nSIDE TO SIDE", "点击让球飞来飞去"}),
             PlayStart::countdown({.first = 1.0f, .retry = 0.8f, .go = 0.2f})),
    startsBy(labelled(9, playfieldOf<SplitGameContainer>(), {"SPLIT", "分离模式"}, {"SPLIT MODE", "分离模式"},
                      "KEY_SPLIT_HIGH_SCORED", "com.qmv.games.pathlumen.splitmode.highscores", A::Free,
                      {"TAP TO SPLIT BALL", "触摸屏幕分开小球"}),
             PlayStart::countdown({.first = 0.8f, .retry = 0.8f, .go = 0.1f})),
    startsBy(labelled(10, playfieldOf<CarGameContainer>(), {"2CARS", "双车模式"}, {"2CAR MODE", "双车模式"},
                      "KEY_CAR_HIGH_SCORED", "com.qmv.games.pathlumen.carmode.highscores", A::Free,
                      {"TAP CHANGE TRACK\nCOLLECT CIRCLE AVOID SQUARE", "轻敲改变车道\n收集圆形躲避方形"}),
             PlayStart::countdown({.first = 1.0f, .retry = 0.8f, .go = 0.8f})),
    // Under the cross: the prompt stays until the first tap, and the upward arm must show.
    startsBy(tipAt(labelled(11, playfieldOf<CatchGameContainer>(), {"CATCH", "接球模式"},
                            {"CATCH MODE", "接住模式"}, "KEY_CATCH_HIGH_SCORED",
                            "com.qmv.games.pathlumen.catchmode.highscores", A::Free,
                            {"TAP TO SPIN\nCATCH THE SAME COLOR BALL", "点击旋转\n接住相同颜色的小球"}),
                   120),
             PlayStart::after({.first = CatchGameContainer::CatchGameContainer::kReadyTime,
                               .retry = CatchGameContainer::CatchGameContainer::kReadyTime})),
    startsBy(labelled(12, playfieldOf<JumpGameContainer>(), {"JUMP", "跳跃模式"}, {"JUMP MODE", "跳跃模式"},
                      "KEY_JUMP_HIGH_SCORED", "com.qmv.games.pathlumen.jumpmode.highscores", A::Free,
                      {"LEFT TAP TO  RIGHT TAP TO\nJUMP OR SWAP  JUMP OR SWAP",
                       "点击左边  点击右边\n跳或者交换  跳或者交换"}),
             PlayStart::countdown({.first = 0.8f, .retry = 0.8f, .go = 0.5f, .quiet = 1})),
    startsBy(labelled(13, playfieldOf<RushGameContainer>(), {"RUSH", "狂奔模式"}, {"RUSH MODE", "狂奔模式"},
                      "KEY_RUSH_HIGH_SCORED", "com.qmv.games.pathlumen.rushmode.highscores", A::Free,
                      {"PRESS AND HOLD LEFT OR RIGHT\n TO MOVE THE BALL",
                       "按住屏幕左边或者右边移动小球\n松手小球回到中间"}),
             PlayStart::countdown({.first = 1.2f, .retry = 0.8f, .go = 0.5f, .quiet = 1})),
    startsBy(
        labelled(14, playfieldOf<SmashGameContainer>(), {"SMASH", "粉碎模式"}, {"SMASH MODE", "粉碎模式"},
                 "KEY_SMASH_HIGH_SCORED", "com.qmv.games.pathlumen.smashmode.highscores", A::Free,
                 {"SMASH ONCOMING BRICK", "粉碎迎面而来的砖块"}),
        PlayStart::countdown({.first = 0.8f, .retry = 0.8f, .go = 0.5f, .quiet = 1})),
    startsBy(labelled(15, playfieldOf<BlocksGameContainer>(), {"2BLOCKS", "双块模式"},
                      {"2BLOCKS MODE", "双块模式"}, "KEY_BLOCK_HIGH_SCORED",
                      "com.qmv.games.pathlumen.blockmode.highscores", A::Free,
                      {"LEFT TAP  RIGHT TAP\nTO JUMP  TO JUMP", "点击左边跳开  点击右边跳开"}),
             PlayStart::countdown({.first = 0.8f, .retry = 0.8f, .go = 0.5f, .quiet = 1})),
    startsBy(labelled(16, playfieldOf<UpGameContainer>(), {"UP", "蹦跳模式"}, {"UP MODE", "蹦跳模式"},
                      "KEY_UP_HIGH_SCORED", "com.qmv.games.pathlumen.upmode.highscores", A::Free,
                      {"TAP TO JUMP\nHOLD TO JUMP HIGHER", "轻敲跳跃\n长按跳的更高"}),
             PlayStart::countdown({.first = 1.0f, .retry = 0.8f, .go = 0.2f})),
    banner(startsBy(
               labelled(17, playfieldOf<LeapGameContainer>(), {"LEAP", "飞跃模式"}, {"LEAP MODE", "飞跃模式"},
                        "KEY_LEAP_HIGH_SCORED", "com.qmv.games.pathlumen.leapmode.highscores", A::Free,
                        {"TAP TO LEAP", "轻敲飞跃"}),
               PlayStart::onInput()),
           BannerRule::HiddenWhilePlaying),
    startsBy(labelled(18, playfieldOf<RadicalGameContainer>(), {"RADICAL", "激进模式"},
                      {"RADICAL MODE", "激进模式"}, "KEY_RADICAL_HIGH_SCORED",
                      "com.qmv.games.pathlumen.radicalmode.highscores", A::Free,
                      {"HOLD LEFT OR RIGHT TO MOVE", "按住屏幕左右移动小球"}),
             PlayStart::countdown({.first = 1.0f, .retry = 0.5f, .go = 0.2f})),
    startsBy(
        titled(19, playfieldOf<MatchGameContainer>(), {"MATCH", "匹配模式"}, "KEY_MATCH_HIGH_SCORED",
               "com.qmv.games.pathlumen.matchmode.highscores",
               {"TAP TO MOVE BOTTOM SHAPE\nMATCH THE CORRECT SHAPE", "点击移动底部形状\n匹配下落的形状"}),
        PlayStart::countdown({.first = 1.0f, .retry = 0.5f, .go = 0.2f, .quiet = 1})),
    startsBy(tipAt(titled(20, playfieldOf<SpringGameContainer>(), {"SPRING", "蛙跳模式"},
                          "KEY_SPRING_HIGH_SCORED", "com.qmv.games.pathlumen.springmode.highscores",
                          {"TAP TO JUMP\nLET BLOCK THROUGH THE GAP", "轻敲屏幕\n使方块通过间隙"}),
                   SpringGameContainer::kPromptY),
             PlayStart::countdown({.first = 1.0f,
                                   .retry = 0.5f,
                                   .go = 0.2f,
                                   .quiet = 1})),  // between the resting ball and the first bar
    startsBy(tipAt(titled(21, playfieldOf<WheelGameContainer>(), {"WHEEL", "旋转模式"},
                          "KEY_WHEEL_HIGH_SCORED", "com.qmv.games.pathlumen.wheelmode.highscores",
                          {"MATCH THE ARROW\nWITH THE CORRECT COLOR", "指针旋转到相同颜色区域\n点击屏幕"}),
                   200),
             PlayStart::onInput()),  // below the wheel
    startsBy(
        titled(22, playfieldOf<RunGameContainer>(), {"RUN", "奔跑模式"}, "KEY_RUN_HIGH_SCORED",
               "com.qmv.games.pathlumen.runmode.highscores", {"TAP TO CHANGE DIRECTION", "点击改变方向"}),
        PlayStart::countdown({.first = 1.0f, .retry = 0.5f, .go = 0.2f, .quiet = 1})),
    startsBy(withDualSheet(labelled(23, playfieldOf<DualLineGameContainer>(), {"DUALLINE", "双线模式"},
                                    {"DUALLINE MODE", "双线模式"}, "KEY_DUALLINE_HIGH_SCORED",
                                    "com.qmv.games.pathlumen.dualmode.highscores", A::ShareLocked,
                                    {"HOLD TWO BALL TO START", "同时按住两个球移动"})),
             PlayStart::onInput()),
    startsBy(titled(24, playfieldOf<PlaneGameContainer>(), {"PLANES", "打飞机模式"}, "KEY_PLANES_HIGH_SCORED",
                    "com.qmv.games.pathlumen.planesmode.highscores", {"HOLD TO START", "按住拖动飞机"}),
             PlayStart::onInput()),
    // Under the ring: the prompt stays until the first touch, and the first shape comes at the ring's foot.
    startsBy(tipAt(titled(25, playfieldOf<BrainGameContainer>(), {"BRAIN", "烧脑模式"},
                          "KEY_BRAIN_HIGH_SCORED", "com.qmv.games.pathlumen.brainmode.highscores",
                          {"HOLD CIRCLE SHAPE\nRELEASE SQUARE SHAPE", "按住变圆形\n松手变方形"}),
                   330),
             PlayStart::after(
                 {.first = BrainGameContainer::kFirstDelay, .retry = BrainGameContainer::kRetryDelay})),
    labelled(26, kNoPlayfield, {"LEVEL", "关卡模式"}, kNoText, nullptr, nullptr, A::StoreLink, kNoText),
    startsBy(titled(27, playfieldOf<FloorsGameContainer>(), {"FLOORS", "危楼模式"}, "KEY_FLOORS_HIGH_SCORED",
                    "com.qmv.games.pathlumen.floorsmode.highscores",
                    {"TAP TO JUMP\nHOLD TO JUMP FARTHER", "轻敲跳跃\n长按跳的更远"}),
             PlayStart::countdown({.first = 1.0f, .retry = 0.8f, .go = 0.2f})),
    startsBy(
        titled(28, playfieldOf<ZagaGameContainer>(), {"ZAGA", "交叉模式"}, "KEY_ZAGA_HIGH_SCORED",
               "com.qmv.games.pathlumen.zagamode.highscores", {"TAP SWITCH DIRECTION", "点击改变小球方向"}),
        PlayStart::countdown({.first = 1.0f, .retry = 0.8f, .go = 0.8f})),
    startsBy(titled(29, playfieldOf<DiscolorGameContainer>(), {"DISCOLOR", "变色模式"},
                    "KEY_DISCOLOR_HIGH_SCORED", "com.qmv.games.pathlumen.discolormode.highscores",
                    {"SLIDE LEFT OR RIGHT\nAVOID SAME COLOR BALL", "滑动屏幕左右移动小球\n躲避同色小球"}),
             PlayStart::countdown({.first = 1.2f, .retry = 0.8f, .go = 0.5f, .quiet = 1})),
    startsBy(titled(30, playfieldOf<TunnelGameContainer>(), {"TUNNEL", "隧道模式"}, "KEY_TUNNEL_HIGH_SCORED",
                    "com.qmv.games.pathlumen.tunnelmode.highscores",
                    {"HOLD TAP TO STAY UP", "按住跳到顶部\n松手掉到底部"}),
             PlayStart::countdown({.first = 1.0f, .retry = 0.8f, .go = 0.2f, .quiet = 1})),
    startsBy(titled(31, playfieldOf<TwistGameContainer>(), {"TWIST", "交换模式"}, "KEY_TWIST_HIGH_SCORED",
                    "com.qmv.games.pathlumen.twistmode.highscores",
                    {"DRAG SWTICH THE SHAPE\nMATCH THE CORRECT SHAPE", "拖拽交换位置\n匹配下落的形状"}),
             PlayStart::countdown({.first = 1.0f, .retry = 0.5f, .go = 0.2f, .quiet = 1})),
    startsBy(
        titled(32, playfieldOf<WallGameContainer>(), {"WALL", "跳墙模式"}, "KEY_WALL_HIGH_SCORED",
               "com.qmv.games.pathlumen.wallmode.highscores", {"TAP TO JUMP", "点击屏幕\n左右墙壁来回跳"}),
        PlayStart::countdown({.first = 1.0f, .retry = 0.8f, .go = 0.5f, .quiet = 1})),
    banner(startsBy(titled(33, playfieldOf<FlyGameContainer>(), {"FLY", "飞翔模式"}, "KEY_FLY_HIGH_SCORED",
                           "com.qmv.games.pathlumen.flymode.highscores",
                           {"TAP TO JUMP FROM\nCIRCLE TO CIRCLE TO GO UP",
                            "轻敲屏幕\n使小球从一个圆飞到另一个圆"}),
                    PlayStart::countdown({.first = 0.8f, .retry = 0.5f, .go = 0.2f, .quiet = 1})),
           BannerRule::HiddenWhilePlaying),
    startsBy(titled(34, playfieldOf<ShootGameContainer>(), {"SHOOT", "射击模式"}, "KEY_SHOOT_HIGH_SCORED",
                    "com.qmv.games.pathlumen.shootmode.highscores",
                    {"LEFT TAP  RIGHT TAP TO\nSHOOT RED  SHOOT BLACK",
                     "点击左边  点击右边\n发射红色子弹  发射黑色子弹"}),
             PlayStart::countdown({.first = 0.8f, .retry = 0.8f, .go = 0.5f, .quiet = 1})),
    banner(startsBy(titled(35, playfieldOf<FallGameContainer>(), {"FALL", "下落模式"}, "KEY_FALL_HIGH_SCORED",
                           "com.qmv.games.pathlumen.fallmode.highscores", {"TILT TO MOVE", "摇晃设备移动"}),
                    PlayStart::countdown({.first = 0.8f, .retry = 0.5f, .go = 0.2f, .quiet = 1})),
           BannerRule::HiddenWhilePlaying),
    startsBy(tipAt(titled(36, playfieldOf<SpinnerGameContainer>(), {"SPINNER", "旋转陀螺"},
                          "KEY_SPINNER_HIGH_SCORED", "com.qmv.games.pathlumen.spinnermode.highscores",
                          {"SWIPE TO SPINNER", "滑动屏幕旋转陀螺"}),
                   300),
             PlayStart::onInput()),
    startsBy(tipAt(titled(37, playfieldOf<BeatGameContainer>(), {"BEAT", "敲击模式"}, "KEY_BEAT_HIGH_SCORED",
                          "com.qmv.games.pathlumen.beatmode.highscores",
                          {"BEAT THE SPINNER\nDON'T DROP", "敲击陀螺\n别掉下"}),
                   200),
             PlayStart::onInput()),
    startsBy(tipAt(labelSized(titled(38, playfieldOf<BVBGameContainer>(), {"BALL VS BLOCK", "球球大战方块"},
                                     "KEY_BVB_HIGH_SCORED", "com.qmv.games.pathlumen.bvbmode.highscores",
                                     {"TAP TO START", "点击开始"}),
                              20),
                   250),
             PlayStart::onInput()),
    startsBy(titled(39, playfieldOf<JoinGameContainer>(), {"JOIN", "连接模式"}, "KEY_JOIN_HIGH_SCORED",
                    "com.qmv.games.pathlumen.joinmode.highscores", {"JOIN THE DOTS", "连接同色点"}),
             PlayStart::onInput()),
    startsBy(titled(40, playfieldOf<HopGameContainer>(), {"LAVA", "左右跳模式"}, "KEY_HOP_HIGH_SCORED",
                    "com.qmv.games.pathlumen.hopmode.highscores",
                    {"TAP LEFT HOP  TAP RIGHT HOP", "点击左边跳  点击右边跳"}),
             PlayStart::onInput()),
    banner(
        startsBy(titled(41, playfieldOf<FlapGameContainer>(), {"FLAPPY", "飞扬模式"}, "KEY_FLAP_HIGH_SCORED",
                        "com.qmv.games.pathlumen.flapmode.highscores", {"TAP TO FLAPPY", "点击飞扬"}),
                 PlayStart::onInput()),
        BannerRule::HiddenWhilePlaying),
    banner(startsBy(titled(42, playfieldOf<GameBounceContainer>(), {"BOUNCE", "弹跳模式"},
                           "KEY_BOUNCE_HIGH_SCORED", "com.qmv.games.pathlumen.bouncemode.highscores",
                           {"TAP TO BOUNCE", "点击弹跳"}),
                    PlayStart::onInput()),
           BannerRule::HiddenWhilePlaying),
    labelSized(startsBy(titled(43, playfieldOf<PianoTileGameContainer>(), {"PIANO TILE", "钢琴块模式"},
                               "KEY_PIANOTILE_HIGH_SCORED",
                               "com.qmv.games.pathlumen.pianotilemode.highscores", kNoText),
                        PlayStart::onInput()),
               25),
    banner(startsBy(
               titled(44, playfieldOf<GameSnakeContainer>(), {"SNAKE", "贪吃蛇模式"}, "KEY_SNAKE_HIGH_SCORED",
                      "com.qmv.games.pathlumen.snakemode.highscores", {"SWIPE TO START", "滑动开始"}),
               PlayStart::onInput()),
           BannerRule::HiddenFromEveryMove),
};

}  // namespace

// The one place where an index is checked against the table; the other lookups go through it and
// decide for themselves what a null result means. The record lives as long as the program, so
// callers may keep the pointer.
const ModeRecord* findModeRecord(int index) {
    // Stored indexes are not checked when read, so a negative or too large one is turned away
    // here.
    if (index < 0 || index >= kModeCount) return nullptr;
    return &kModes[index];
}

// Gives a record that is sure to have a best-score key, which is why it can return a reference.
// Index 7 gives mode 7 itself; 26, which has no key, and an unknown index such as -1 or 500 both
// give mode 0.
const ModeRecord& scoreRecordFor(int index) {
    const ModeRecord* mode = findModeRecord(index);
    // The null test must come first, as an index outside the table has no record to ask for a key.
    // The fallback relies on row 0 having a key of its own, so that row must never lose it.
    return mode && mode->bestScoreKey ? *mode : kModes[0];
}

// Answers the host services through the declaration in base, so that code there needs no knowledge
// of the catalogue or the playfield classes.
CurrentModeFacts currentModeFacts() {
    // The mode in play is asked for, so a value given to setModeInPlay comes before the stored
    // level.
    const ModeRecord& mode = scoreRecordFor(getModeInPlay());
    // All three facts come from the same record, so title, score key and leaderboard always belong
    // together. For mode 26 they are those of mode 0, the title FOLLOW included.
    return {mode.title, mode.bestScoreKey, mode.leaderboardId};
}

// Reads the player's stored choice from the settings store at each call, whatever setModeInPlay
// was given. Use getModeInPlay where the mode actually running matters.
int getCurrentModeIndex() {
    // A text without leading digits reads as 0 and so means mode 0. The number is not compared
    // with kModeCount here, so pass it to findModeRecord before using it as a table position.
    return MyCCUserDefault::getIntForStringKey(KEY_CURRENT_LEVEL);
}

namespace {
// The mode set for this run, or a negative number when none is set and the stored level applies.
// It lives in memory only and starts unset at each launch.
int sModeInPlay = -1;
}  // namespace

// Decides which mode's scores and leaderboard apply: the one set for this run if there is one,
// else the stored level.
int getModeInPlay() {
    // The test is >= 0 because mode 0 is a real mode. With 12 set and 5 stored the result is 12;
    // after setModeInPlay(-1) it is 5 again.
    return sModeInPlay >= 0 ? sModeInPlay : getCurrentModeIndex();
}

// Overrides the stored level without writing to the settings store, so the player's own choice is
// still there when the override ends. Pass a negative index to end it.
void setModeInPlay(int index) {
    // The index is kept as given. One past the table is still returned by getModeInPlay, and
    // scoreRecordFor then falls back to mode 0.
    sModeInPlay = index;
}

// Builds a new playfield at each call and keeps no reference to it here; the returned Ptr is the
// caller's hold on it. The caller has to handle a null result.
engine::Ptr<Container> createPlayfieldFor(int index) {
    const ModeRecord* mode = findModeRecord(index);
    // Null covers three cases: an index outside the table, a row without a playfield such as 26,
    // and a class whose PlayfieldReady is still false. The record's access is not looked at, so
    // locked modes 3 and 23 are built like the others.
    if (!mode || !mode->create) return nullptr;
    // The factory is handed the mode's own record, so a playfield can be set up from its table row
    // without looking up the index again.
    return mode->create(*mode);
}

// The start tip in the language of the host's answer, or null when the mode has no text. The
// result points into the table's literals and must not be freed.
const char* getModePrompt(int index) {
    const ModeRecord* mode = findModeRecord(index);
    // Only the English pointer is tested, so a row must give both languages or neither. Modes 2,
    // 3, 26 and 43 have kNoText and return null here.
    if (!mode || !mode->prompt.en()) return nullptr;
    // This may differ from the language of texts taken with str(), which follows the display
    // language: a host that reports a Chinese user gets the Chinese prompt even on a device set to
    // English.
    return mode->prompt.pick(hostSaysChineseUser());
}

// The counterpart of getModePrompt for modes that explain themselves with a picture. It returns a
// file name and loads nothing; null means there is no image.
const char* getModePromptImage(int index) {
    const ModeRecord* mode = findModeRecord(index);
    // Rows that pass no image get kNoText from the default argument of labelled, so every mode
    // except 2 ends here.
    if (!mode || !mode->promptImage.en()) return nullptr;
    // The picture contains its own wording, so it is chosen by the same host answer as the text
    // prompts: touchpanel_cn.png for a Chinese user, touchpanel.png otherwise, which includes a
    // host that cannot answer.
    return mode->promptImage.pick(hostSaysChineseUser());
}
