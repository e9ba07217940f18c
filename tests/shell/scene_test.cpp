// SPDX-License-Identifier: MIT
// The game scene as the player meets it: launch, the game over step, the menu return, the back key,
// background and foreground. Playfields are not wired into the catalogue here, so play is driven through
// the listener calls a playfield would make.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "base/AudioManager.h"
#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "dialogs/ChooseGameStyle.h"
#include "dialogs/ColorPickerDialog.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/GameBallListDialog.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameStartDialog.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "shell/AppDelegate.h"
#include "shell/GameLayer.h"
#include "shell/ShellFixture.h"

namespace {

// Adds to the shell fixture an app to launch and the steps the tests share: launching, ending a
// game through the listener calls, stepping until the game over dialog shows, and running on
// altered content. Anything that affects the launch, such as language, stored settings or content
// root, must be set before launch() is called.
class Scene : public ShellFixture {
  protected:
    // Returns null when the launch is refused, when no scene runs, or when the scene's first child
    // is not a GameLayer. Tests therefore check the result before using it.
    GameLayer* launch() {
        if (!app.applicationDidFinishLaunching()) return nullptr;
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<GameLayer*>(scene->getChildren().front().get());
    }
    // Seconds of frames until the game over dialog shows (0 when it never does within `limit`).
    float secondsUntilGameOverDialog(float limit) {
        const float dt = 0.05f;
        // The small allowance on the limit keeps rounding in the repeated additions from dropping
        // the last step. The time returned includes the step that brought the dialog up, so it can
        // be up to one step, 0.05 s, late.
        for (float t = dt; t <= limit + 1e-4f; t += dt) {
            engine::Director::getInstance().step(dt);
            if (GameOverDialog::sIsShowing) return t;
        }
        return 0;
    }
    // Makes the calls in a playfield's order: the reset starts a new score, the height sets it,
    // and the game over stores it. Without the reset, the previous game's height could carry over.
    void endGame(GameLayer* layer, int height) {
        layer->onResetGame();
        layer->onUpdateHeight(height);
        layer->onGameOver();
    }
    int launchCounter() { return MyCCUserDefault::getIntForKey(kSettingLaunchCounter); }
    // Becomes the content root: the game's content less the pictures `leftOut`, with `replaced` files
    // holding the texts given.
    void useContent(const std::set<std::string>& leftOut,
                    const std::map<std::string, std::string>& replaced) {
        namespace fs = std::filesystem;
        const fs::path from(OS_TEST_RESOURCES), to = mDir / "content";
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            // Left-out files are matched by bare name in any folder, while replaced ones are
            // matched by their path below the root.
            if (!entry.is_regular_file() || leftOut.count(entry.path().filename().string())) continue;
            const fs::path rel = fs::relative(entry.path(), from), at = to / rel;
            fs::create_directories(at.parent_path());
            // A replaced file is written fresh in place of the link, so the game's own copy is not
            // touched.
            if (auto it = replaced.find(rel.generic_string()); it != replaced.end())
                std::ofstream(at, std::ios::binary) << it->second;
            else
                fs::create_symlink(entry.path(), at);
        }
        // Nothing here puts the root back; the SetUp of the next shell test does. A second call in
        // one test must first remove the old folder, since create_symlink throws on a link that
        // exists.
        engine::FileUtils::getInstance().setResourceRoot(to.string());
    }

    AppDelegate app;
};

TEST_F(Scene, LaunchBuildsTheSceneAndMakesTheStartUpCallsInOrder) {
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(GameStartDialog::sIsShowing);
    ASSERT_NE(layer->getScoreLabel(), nullptr);
    ASSERT_NE(layer->getTipLabel(), nullptr);
    ASSERT_NE(layer->getDescLabel(), nullptr);
    ASSERT_NE(layer->getScoreBg(), nullptr);
    // The score stays hidden until a playfield resets it at the start of play.
    EXPECT_FALSE(layer->getScoreLabel()->isVisible());
    EXPECT_EQ(layer->getTipLabel()->getFontSize(), 35);

    ASSERT_NE(layer->getBgLayer(), nullptr);
    EXPECT_EQ(layer->getBgLayer()->getZOrder(), -10);
    EXPECT_EQ(layer->getBgLayer()->getColor(), engine::Color3B(0, 0, 0));  // style 0
    ASSERT_NE(layer->getFieldLayer(), nullptr);
    EXPECT_EQ(layer->getFieldLayer()->getContentSize(), engine::Size(635, 1136));
    // The field is 635 wide in a design 640 wide, so centring it leaves (640 - 635) / 2 = 2.5 on
    // each side.
    EXPECT_EQ(layer->getFieldLayer()->getPositionX(), 2.5f);

    // Drops the queries, whose signatures end in ")Z", so that only calls that ask the host to do
    // something are ordered.
    const auto names = host.names(false);
    // Gives the position of the first call of that name, or names.size() when there was none.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    const auto banner = at("MyBannerAdManager.showBannerAd");
    const auto login = at("gamecenter/GameCenter.loginGameCenter");
    const auto start = at("MyAnalytics.startApp");
    // A call that was not made would get the position names.size(). With start inside the list and
    // banner < login < start below, all three must have been made.
    ASSERT_LT(start, long(names.size()));
    EXPECT_LT(banner, login);
    EXPECT_LT(login, start);
    EXPECT_EQ(std::get<bool>(host.last("MyBannerAdManager.showBannerAd")->args.at(0)), true);

    // The second banner request comes 5 s later.
    host.clear();
    // 101 steps of 0.05 s make 5.05 s, just past the 5 s mark. The calls were cleared first, so
    // the count of 1 is the second request alone.
    for (int i = 0; i < 101; ++i) engine::Director::getInstance().step(0.05f);
    EXPECT_EQ(host.count("MyBannerAdManager.showBannerAd"), 1);
}

// The device speaks English and the host reports a Chinese user, so a hint chosen by the device
// language would come out in English. Both are set before launch, which builds the label.
TEST_F(Scene, ResumeHintFollowsTheHostUserNotTheDeviceLanguage) {
    engine::setCurrentLanguage(engine::Language::English);
    host.setChineseUser(true);
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getDescLabel()->getString(), "拖拽小球继续");
}

TEST_F(Scene, MissingSceneFileFailsTheLaunchWithoutACrash) {
    engine::FileUtils::getInstance().setResourceRoot((mDir / "no-content").string());
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(launch(), nullptr);
    // The sink refers to the local vector, so it is taken out as soon as the launch has been
    // tried.
    engine::setLogSink(nullptr);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("gamelayer.ccbi") != std::string::npos;
    }));
    // The store is fresh, so 0 means that the counter is not raised until the scene has been
    // built.
    EXPECT_EQ(launchCounter(), 0);  // a launch that never ran counts nothing
}

// A menu file damaged past what its built-in layout can mend (a picture of the built-in layout is missing
// too) must not leave a screen without a tap or a back key.
TEST_F(Scene, MenusThatCannotBeShownNeverLeaveADeadScreen) {
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end after four characters. The literal is split after \x7f since the E that follows is
    // itself a hex digit and would join the escape.
    const std::string garbage(
        "\x7f"
        "ELF\0\0\x01 not a scene",
        19);
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    auto said = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };

    // No game over dialog: the game goes on at the start menu, as its menu button would.
    useContent({"bt_retry.png"}, {{"ui/ccb/gameover.ccbi", garbage}});
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    // The menu that launch opened is hidden first, so the one seen after the failed dialog must be
    // a new showing.
    GameStartDialog::hide();
    endGame(layer, 64);
    // Two seconds is longer than either delay before the dialog, about 0.8 s normally and 1.5 s
    // with an interstitial, so 0 means that it did not come at all.
    EXPECT_EQ(secondsUntilGameOverDialog(2), 0);
    EXPECT_TRUE(GameStartDialog::sIsShowing);
    // The menu counter went up by one, which shows that the fallback took the same path as a
    // normal return to the menu.
    EXPECT_EQ(MyCCUserDefault::getIntForKey(kSettingMenuCounter), 1);
    EXPECT_TRUE(said("gameover.ccbi"));
    EXPECT_FALSE(AppDelegate::endedOnError());
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());

    // No start menu at launch: the launch fails, and says why.
    engine::Director::getInstance().reset();
    // The second useContent builds the same folder again and would throw on the links already in
    // it.
    std::filesystem::remove_all(mDir / "content");
    // Forgets the lines of the first half, so the messages looked for below must come from this
    // launch.
    lines.clear();
    useContent({"bt_style.png"}, {{"ui/ccb/gamestart.ccbi", garbage}});
    EXPECT_EQ(launch(), nullptr);
    // This is the counterpart of the first half: a missing game over dialog can be passed over,
    // but without a start menu there is nothing to fall back on.
    EXPECT_TRUE(AppDelegate::endedOnError());
    EXPECT_TRUE(said("gamestart.ccbi"));
    EXPECT_TRUE(said("the start menu cannot be shown"));
    engine::setLogSink(nullptr);
}

TEST_F(Scene, PagesWhoseButtonPictureFailsKeepAWayOutAndBackLeavesEveryPage) {
    useContent({"bt_bg_continue.png"}, {});
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    auto& director = engine::Director::getInstance();
    // Press and release are queued with a step after each, so they reach the scene in separate
    // frames as a real tap would. Both use touch id 0, which makes them one finger.
    auto tap = [&](engine::Vec2 p) {
        director.queueTouches(engine::TouchPhase::Began, {{0, p}});
        director.step(0.016f);
        director.queueTouches(engine::TouchPhase::Ended, {{0, p}});
        director.step(0.016f);
    };
    auto pressBack = [&] {
        director.queueBackKey();
        director.step(0.016f);
    };
    const float w = dialogs::visibleWidth();
    // Needs the style page to be showing, since it goes through sInstance. The swatch's box is in
    // the page's coordinates and touches are in world coordinates, so its middle is converted
    // before the tap.
    auto openColorPicker = [&] {
        const engine::Rect custom =
            ChooseGameStyle::sInstance->getSwatch(ChooseGameStyle::kCustomStyle)->getBoundingBox();
        tap(ChooseGameStyle::sInstance->convertToWorldSpace({custom.getMidX(), custom.getMidY()}));
    };

    // The style page's START stands in plain and still leads back to the menu.
    layer->onShowSetColor();
    ASSERT_TRUE(ChooseGameStyle::sIsShowing);
    tap({w / 2, 230});
    EXPECT_FALSE(ChooseGameStyle::sIsShowing);
    EXPECT_TRUE(GameStartDialog::sIsShowing);

    // The colour picker's OK stands in too, and saves the colour.
    layer->onShowSetColor();
    openColorPicker();
    ASSERT_TRUE(ColorPickerDialog::sIsShowing);
    tap({0.7f * w, 230});
    EXPECT_FALSE(ColorPickerDialog::sIsShowing);
    // Style 11 is the one that uses the custom colour, so finding it stored shows that OK saved
    // and did not just close the page.
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE), 11);

    // Back leaves each page for the one below it.
    openColorPicker();
    ASSERT_TRUE(ColorPickerDialog::sIsShowing);
    // Each press closes one page: from the picker to the style page, and from there to the start
    // menu.
    pressBack();
    EXPECT_FALSE(ColorPickerDialog::sIsShowing);
    EXPECT_TRUE(ChooseGameStyle::sIsShowing);
    pressBack();
    EXPECT_FALSE(ChooseGameStyle::sIsShowing);
    EXPECT_TRUE(GameStartDialog::sIsShowing);
    layer->onShowBallList();
    pressBack();
    EXPECT_FALSE(GameBallListDialog::sIsShowing);
    EXPECT_TRUE(GameStartDialog::sIsShowing);
    // On the start menu the back key ends the app, so this shows that no press reached the menu
    // while another page was above it.
    EXPECT_FALSE(director.isEndRequested());
}

TEST_F(Scene, MenusHandOverToTheStyleChooserAndTheBallListAndBack) {
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    // Each row pairs the call that opens a page with the call that leads back from it, as member
    // function pointers, along with the flag that tells whether the page is up.
    struct Case {
        void (GameLayer::*open)();
        void (GameLayer::*back)();
        bool* showing;
    } cases[] = {
        {&GameLayer::onShowSetColor, &GameLayer::onBack, &ChooseGameStyle::sIsShowing},
        {&GameLayer::onShowBallList, &GameLayer::onHome, &GameBallListDialog::sIsShowing},
    };
    for (const auto& c : cases) {
        (layer->*c.open)();
        EXPECT_FALSE(GameStartDialog::sIsShowing);
        EXPECT_TRUE(*c.showing);
        (layer->*c.back)();
        ASSERT_TRUE(GameStartDialog::sIsShowing);
        EXPECT_EQ(GameStartDialog::sInstance->getParent(), layer);
        EXPECT_EQ(GameStartDialog::sInstance->getZOrder(), GameLayer::kZMenu);
        // The pages are hidden here by the test, so that the second return starts with nothing but
        // the menu on the layer.
        if (ChooseGameStyle::sIsShowing) ChooseGameStyle::hide();
        if (GameBallListDialog::sIsShowing) GameBallListDialog::hide();
        (layer->*c.back)();  // a second return shows no second menu
        // Counts the start menus among the layer's children; a second one would stack on the first
        // and leave one behind when hidden.
        EXPECT_EQ(std::count_if(layer->getChildren().begin(), layer->getChildren().end(),
                                [](const auto& n) { return dynamic_cast<GameStartDialog*>(n.get()); }),
                  1);
    }
}

// The stored counter runs 1, 2, 0, and the page comes on the launch that brings it back to 0.
TEST_F(Scene, EveryThirdLaunchShowsTheRecommendationPage) {
    for (int launchNo = 1; launchNo <= 3; ++launchNo) {
        host.clear();
        ASSERT_NE(launch(), nullptr) << launchNo;
        EXPECT_EQ(launchCounter(), launchNo % 3);
        EXPECT_EQ(host.count("AppUtils.createWebView"), launchNo == 3 ? 1 : 0) << launchNo;
        // Drops the scene but leaves the settings store open, which is how the counter carries
        // over to the next launch.
        engine::Director::getInstance().reset();
    }
    // The calls are cleared at the start of each round, so those of the third launch are still
    // here after the loop.
    EXPECT_NE(
        std::get<std::string>(host.last("AppUtils.createWebView")->args.at(0)).find("recommend2android.html"),
        std::string::npos);
}

// 999 and -5 have no record at all, while 26 has one without a playfield, so both ways of having
// nothing to play are covered.
TEST_F(Scene, AbsurdStoredModeIndexesNeitherBreakLoadNorStart) {
    for (int index : {999, -5, 26}) {
        MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, index);
        GameLayer* layer = launch();
        ASSERT_NE(layer, nullptr) << index;
        GameStartDialog::hide();
        layer->startGame();  // nothing to play: the menu comes back
        EXPECT_TRUE(GameStartDialog::sIsShowing) << index;
        // Runs a frame with the menu up and no game started, then clears the director for the next
        // index.
        engine::Director::getInstance().step(0.05f);
        engine::Director::getInstance().reset();
    }
}

TEST_F(Scene, StartReplacesThePreviewAndIndexesWithoutPlayfieldsKeepIt) {
    // The rest compares real playfields, so without one for mode 0 the test has nothing to check
    // and is skipped.
    if (!createPlayfieldFor(0)) GTEST_SKIP() << "FOLLOW has no playfield in the catalogue yet";
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 999);  // previews mode 0
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    // Held through a Ptr because the preview is still read after startGame has replaced it.
    engine::Ptr<Container> preview = layer->getContainer();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getParent(), layer);
    EXPECT_EQ(preview->getZOrder(), GameLayer::kZPlayfield);
    EXPECT_EQ(preview->getGameContainerListener(), layer);

    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 0);
    GameStartDialog::hide();
    layer->startGame();
    ASSERT_NE(layer->getContainer(), nullptr);
    // The preview showed the same mode 0, yet starting must build a new playfield rather than go
    // on with the preview, which has to leave the layer.
    EXPECT_NE(layer->getContainer(), preview.get());
    EXPECT_EQ(preview->getParent(), nullptr);
    EXPECT_TRUE(layer->getScoreLabel()->isVisible());  // the playfield reset the score
    EXPECT_EQ(layer->getTipLabel()->getPosition(), engine::Vec2(320, 400));
    // Half a second of frames lets the new playfield run before the next start is tried.
    for (int i = 0; i < 30; ++i) engine::Director::getInstance().step(1.0f / 60);

    Container* playing = layer->getContainer();
    // The store link cannot be played, so startGame brings up the menu and leaves the present
    // playfield where it is.
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 26);
    layer->startGame();
    EXPECT_EQ(layer->getContainer(), playing);
    EXPECT_TRUE(GameStartDialog::sIsShowing);
}

// A point is 32 units of height and fractions are dropped: 95 gives 2, 31 gives 0 and 32 gives 1.
// Each case goes through the reset again, so no height carries over.
TEST_F(Scene, GameOverStoresTheScoreInWholePoints) {
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    struct Case {
        int height, score;
    } cases[] = {{95, 2}, {31, 0}, {32, 1}, {0, 0}};
    for (const auto& c : cases) {
        endGame(layer, c.height);
        EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SCORED), c.score) << c.height;
        EXPECT_EQ(layer->getScoreLabel()->getString(), std::to_string(c.score));
        EXPECT_FALSE(layer->getScoreLabel()->isVisible());
    }
}

// Heights of 95 and 40 score 2 and 1. What is posted is the best after the game, not the game's
// own score: with a best of 5 and a score of 1, 5 is posted.
TEST_F(Scene, BestScoreCheersOnlyWhenBeatenAndIsPostedEveryTime) {
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    // Selects GRAVITY, whose key and board the loop reads back.
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 1);
    auto& audio = engine::Audio::getInstance();
    struct Case {
        int best, height;
        bool cheer;
        int storedBest, posted;
    } cases[] = {
        {2, 95, false, 2, 2},  // equal: no cheer, still posted
        {1, 95, true, 2, 2},   // beaten
        {5, 40, false, 5, 5},  // lower: the best is posted
    };
    for (const auto& c : cases) {
        MyCCUserDefault::saveIntForStringKey("KEY_GRAVITY_HIGH_SCORED", c.best);
        // After this the last request is "stop-effects", so a cheer from the case before cannot
        // pass for one in this case.
        audio.stopAllEffects();  // marks the last audio request
        host.clear();
        endGame(layer, c.height);
        EXPECT_EQ(audio.lastRequest() == "effect:sound/cheer.mp3", c.cheer) << c.best << " " << c.height;
        EXPECT_EQ(MyCCUserDefault::getIntForStringKey("KEY_GRAVITY_HIGH_SCORED"), c.storedBest);
        const HostCall* post = host.last("gamecenter/GameCenter.postScore");
        ASSERT_NE(post, nullptr);
        EXPECT_EQ(std::get<std::string>(post->args.at(0)), "com.qmv.games.pathlumen.gravitymode.highscores");
        EXPECT_EQ(std::get<int>(post->args.at(1)), c.posted);
    }
    // An index without a mode scores for FOLLOW.
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 999);
    // 320 / 32 = 10, which beats the empty best of a fresh store and is saved under FOLLOW's key.
    endGame(layer, 320);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_HIGH_SCORED), 10);
    EXPECT_EQ(std::get<std::string>(host.last("gamecenter/GameCenter.postScore")->args.at(0)),
              "com.qmv.games.pathlumen.followmode.highscores");
}

// The mode is fixed when startGame runs. The score key, the board and the dialog's label must all
// come from that fixed mode, not from the store, which may change while the game runs.
TEST_F(Scene, AGameKeepsItsModeWhenAnotherCopyChangesTheStoredOne) {
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 5);  // ZIGZAG
    layer->startGame();
    ASSERT_NE(layer->getContainer(), nullptr);
    // Another copy of the game on the same data folder picks SMASH on its menu mid-run.
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 14);
    host.clear();
    endGame(layer, 96);
    // 96 / 32 = 3 goes to ZIGZAG, and SMASH still reads 0 because nothing was written under its
    // key.
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey("KEY_ZIGZAG_HIGH_SCORED"), 3);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey("KEY_SMASH_HIGH_SCORED"), 0);
    const HostCall* post = host.last("gamecenter/GameCenter.postScore");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(std::get<std::string>(post->args.at(0)), "com.qmv.games.pathlumen.zigzagmode.highscores");
    // Checked with ASSERT because the next line goes through sInstance, which needs the dialog to
    // be up.
    ASSERT_GT(secondsUntilGameOverDialog(3), 0);
    EXPECT_EQ(GameOverDialog::sInstance->getModeLabel()->getString(), "ZIGZAG MODE");
    // Back at the menu the stored choice is the current mode again.
    layer->onBackMenu();
    // Returning to the menu lets go of the fixed mode, so the stored 14 counts from here on.
    EXPECT_EQ(getModeInPlay(), 14);
}

// The stored counter runs 1, 2, 3, 4, 0, 1, and the interstitial comes with the game that brings
// it back to 0.
TEST_F(Scene, EveryFifthGameOverBringsTheInterstitialAndWaitsLonger) {
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    GameStartDialog::hide();
    for (int game = 1; game <= 6; ++game) {
        host.clear();
        endGame(layer, 64);
        const bool ad = game == 5;
        EXPECT_EQ(host.count("MyScreenAdManager.showScreenAd"), ad ? 1 : 0) << game;
        EXPECT_EQ(MyCCUserDefault::getIntForKey(kSettingGameOverCounter), game % 5) << game;
        // Time moves in steps of 0.05 s, so the bounds leave room for one step of rounding: 0.80
        // or 0.85 s without an interstitial, 1.50 or 1.55 s with one.
        const float shownAfter = secondsUntilGameOverDialog(2.0f);
        if (ad) {
            EXPECT_GT(shownAfter, 1.45f) << game;
            EXPECT_LT(shownAfter, 1.56f) << game;
        } else {
            EXPECT_GT(shownAfter, 0.75f) << game;
            EXPECT_LT(shownAfter, 0.86f) << game;
        }
        // The dialog must be gone before the next round, or secondsUntilGameOverDialog would find
        // it still showing after its first step.
        layer->onRestart();
        GameOverDialog::hide();
    }
}

// The prompt comes at a counter of 3 when the player has not rated. The interstitial comes at 5 or
// more and sets the counter back to 0; otherwise the counter goes up by one. The row starting at 9
// shows that a value past 5 does not get stuck.
TEST_F(Scene, ReturningToTheMenuPacesTheRatePromptAndTheInterstitial) {
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    struct Case {
        int counter, rated;
        bool prompt, ad;
        int next;
    } cases[] = {
        {0, 0, false, false, 1}, {3, 0, true, false, 4}, {3, 1, false, false, 4},
        {4, 0, false, false, 5}, {5, 0, false, true, 0}, {9, 0, false, true, 0},
    };
    for (const auto& c : cases) {
        // Hidden first, so that the menu found below was brought up by this return.
        GameStartDialog::hide();
        MyCCUserDefault::saveIntForKey(kSettingMenuCounter, c.counter);
        MyCCUserDefault::saveIntForStringKey(KEY_RATED_FOR_MODE_1, c.rated);
        host.clear();
        layer->onBackMenu();
        EXPECT_TRUE(GameStartDialog::sIsShowing);
        EXPECT_EQ(host.count("AppUtils.rateAppirater"), c.prompt ? 1 : 0) << c.counter << " " << c.rated;
        EXPECT_EQ(host.count("MyScreenAdManager.showScreenAd"), c.ad ? 1 : 0) << c.counter;
        EXPECT_EQ(MyCCUserDefault::getIntForKey(kSettingMenuCounter), c.next) << c.counter;
    }
}

TEST_F(Scene, BackKeyInPlayOnTheMenuAndOnTheGameOverDialog) {
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    auto& director = engine::Director::getInstance();
    auto& audio = engine::Audio::getInstance();
    // Clears the recorded calls and marks the last audio request before each press, so what is
    // checked afterwards comes from that press alone.
    auto pressBack = [&] {
        audio.stopAllEffects();
        host.clear();
        director.queueBackKey();
        director.step(0.016f);
    };

    // In play: the click and the banner request, nothing else.
    GameStartDialog::hide();
    pressBack();
    EXPECT_EQ(audio.lastRequest(), "effect:sound/click.mp3");
    // Compares the whole list, so any further call to the host would fail the test too.
    EXPECT_EQ(host.names(false), std::vector<std::string>{"MyBannerAdManager.showBannerAd"});
    EXPECT_FALSE(director.isEndRequested());
    EXPECT_FALSE(GameStartDialog::sIsShowing);
    EXPECT_FALSE(GameOverDialog::sIsShowing);

    // On the game over dialog: like its menu button.
    layer->delayShowGameOver(0);
    // A delay of 0 brings the dialog up within the call itself; no frame is stepped in between.
    ASSERT_TRUE(GameOverDialog::sIsShowing);
    pressBack();
    EXPECT_FALSE(GameOverDialog::sIsShowing);
    EXPECT_TRUE(GameStartDialog::sIsShowing);
    // The counter moved from 0 to 1, the same count that a return through the menu button makes.
    EXPECT_EQ(MyCCUserDefault::getIntForKey(kSettingMenuCounter), 1);
    EXPECT_FALSE(director.isEndRequested());

    // On the start menu: the caches are emptied and the app ends.
    pressBack();
    // The app ends by a request to the director, which the test can read without the process
    // stopping.
    EXPECT_TRUE(director.isEndRequested());
    EXPECT_EQ(engine::TextureCache::getInstance().count(), 0u);
}

TEST_F(Scene, RetryPutsTheSceneBackInPlace) {
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    // Displaces the layer by hand, so that the restart has something to undo.
    layer->setPosition(-10, 5);
    layer->onRestart();
    EXPECT_EQ(layer->getPosition(), engine::Vec2(0, 0));
}

TEST_F(Scene, ColourStepFollowsTheStoredStyle) {
    GameLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_STYLE, 7);
    // The stored style is read when this call is made, so each change to the store is followed by
    // it.
    layer->onBGColorChanged();
    EXPECT_EQ(layer->getBgLayer()->getColor(), engine::Color3B(33, 203, 177));
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_STYLE, 11);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_R, 1);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_G, 2);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_B, 3);
    layer->onBGColorChanged();
    EXPECT_EQ(layer->getBgLayer()->getColor(), engine::Color3B(1, 2, 3));

    // The tip is grey on the black style, black otherwise.
    layer->onVisibleTip(true, "HOLD TO START");
    EXPECT_EQ(layer->getTipLabel()->getColor(), engine::Color3B(0, 0, 0));
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_STYLE, 0);
    // A null text is accepted and shows as an empty label. The colour is chosen anew on each call,
    // and on the black background of style 0 a black tip could not be seen.
    layer->onVisibleTip(true, nullptr);
    EXPECT_EQ(layer->getTipLabel()->getColor(), engine::Color3B(125, 125, 125));
    EXPECT_EQ(layer->getTipLabel()->getString(), "");
}

TEST_F(Scene, MusicResumesFromTheBackgroundOnlyWhenSwitchedOn) {
    auto& audio = engine::Audio::getInstance();
    auto& director = engine::Director::getInstance();
    for (bool on : {false, true}) {
        // The switch is stored the other way round: 0 means on and 1 means off, so a fresh store
        // has the music on.
        MyCCUserDefault::saveIntForKey(kSettingMusicSwitch, on ? 0 : 1);
        // Starts the music on the engine directly, past the switch, so that it plays in both
        // rounds and the return to the foreground alone decides whether it goes on.
        audio.playBackgroundMusic(AudioManager::kBgMusic, true);
        app.applicationDidEnterBackground();
        EXPECT_FALSE(director.isAnimating());
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        app.applicationWillEnterForeground();
        EXPECT_TRUE(director.isAnimating());
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), on);
        // The audio engine is shared by the whole process, so the music must not run on into the
        // next round or test.
        audio.stopBackgroundMusic();
    }
}

TEST_F(Scene, AudioSwitches) {
    auto& audio = engine::Audio::getInstance();
    // Nothing is stored yet, and both switches count as on.
    EXPECT_TRUE(AudioManager::isBgMusicOn());
    EXPECT_TRUE(AudioManager::isEffectOn());

    // Effects off: not even the menu click.
    AudioManager::setGameEffectPlay();
    // setGameEffectPlay takes no value and flips the switch, so the first call turns effects off
    // and the second turns them on again.
    EXPECT_FALSE(AudioManager::isEffectOn());
    audio.stopAllEffects();
    AudioManager::playMenuEffect();
    AudioManager::playEffect("sound/jump.mp3");
    // The last request is still the stop made before the two plays, so neither of them reached the
    // engine.
    EXPECT_EQ(audio.lastRequest(), "stop-effects");
    AudioManager::setGameEffectPlay();
    AudioManager::playMenuEffect();
    EXPECT_EQ(audio.lastRequest(), "effect:sound/click.mp3");

    // Already playing: neither restarted nor re-levelled.
    audio.playBackgroundMusic("sound/other.mp3", true);
    // An unusual volume serves as a marker: starting bg.mp3 sets 0.15, so finding 0.9 afterwards
    // shows that the call left the running music alone.
    audio.setBackgroundMusicVolume(0.9f);
    AudioManager::playBgMusic(AudioManager::kBgMusic);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.9f);

    // Off stops it; on starts bg.mp3 at once, whatever played before.
    AudioManager::setBgMusicPlay();
    // setBgMusicPlay flips its switch in the same way, and also stops or starts the music itself.
    EXPECT_FALSE(AudioManager::isBgMusicOn());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // While the switch is off, a request for music is dropped.
    AudioManager::playBgMusic(AudioManager::kBgMusic);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sound/other.mp3", true);
    AudioManager::setBgMusicPlay();
    EXPECT_TRUE(AudioManager::isBgMusicOn());
    // The volume is set after the music is started, so it is the last request recorded. The
    // expected text is built with std::to_string to get the same digits, 0.150000.
    EXPECT_EQ(audio.lastRequest(), "music-volume:" + std::to_string(0.15f));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
}

}  // namespace
