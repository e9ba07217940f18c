// SPDX-License-Identifier: MIT
// The desktop's answer to the leaderboard button: the best scores kept in the store, over the scene.
#include <set>

#include "BestScoresBoard.h"
#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "dialogs/dialog_fixture.h"
#include "engine/label.h"

namespace {

using BestScores = dialogs_test::DialogFixture;

std::vector<std::string> texts(const engine::Node* node) {
    std::vector<std::string> out;
    for (const auto& child : node->getChildren())
        if (auto* label = dynamic_cast<const engine::Label*>(child.get())) out.push_back(label->getString());
    return out;
}

}  // namespace

TEST_F(BestScores, EveryModeOnceWithWhatTheStoreHolds) {
    const ModeRecord* follow = findModeRecord(0);
    const ModeRecord* gravity = findModeRecord(1);
    ASSERT_TRUE(follow && follow->bestScoreKey && gravity && gravity->bestScoreKey);
    MyCCUserDefault::saveIntForStringKey(follow->bestScoreKey, 50);
    MyCCUserDefault::saveForStringKey(gravity->bestScoreKey, "-7");  // a damaged value shows as none

    const std::vector<BestScoreRow> rows = localBestScores(false);
    std::set<std::string> keys;
    for (int i = 0; i < kModeCount; ++i)
        if (const ModeRecord* m = findModeRecord(i); m && m->bestScoreKey) keys.insert(m->bestScoreKey);
    ASSERT_EQ(rows.size(), keys.size());  // the store link has no row, a shared key one row
    EXPECT_EQ(rows[0].title, "FOLLOW");
    EXPECT_EQ(rows[0].best, 50);
    EXPECT_EQ(rows[1].best, 0);
    std::set<std::string> titles;
    for (const auto& r : rows) titles.insert(r.title);
    EXPECT_EQ(titles.size(), rows.size());
    EXPECT_EQ(localBestScores(true)[0].title, follow->title.cn());
}

TEST_F(BestScores, TheBoardTakesEveryTouchAndATapClosesIt) {
    MyCCUserDefault::saveIntForStringKey(findModeRecord(0)->bestScoreKey, 12);
    auto below = dialogs_test::ProbeLayer::create(-139);  // where a dialog listens
    root->addChild(below.get());
    int closed = 0;
    auto board = BestScoresBoard::create([&] { ++closed; });
    ASSERT_TRUE(board);
    scene->addChild(board.get(), 100000);
    frames(1);

    const std::vector<std::string> shown = texts(board.get());
    EXPECT_EQ(shown[0], "BEST SCORES");
    EXPECT_EQ(shown.size(), 2 + 2 * localBestScores(false).size());  // title, hint, a title and a score a row
    EXPECT_NE(std::find(shown.begin(), shown.end(), "12"), shown.end());

    tap({320, 568});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(below->began, 0);
    // The owner removes it; a second tap before that closes nothing twice.
    tap({320, 568});
    EXPECT_EQ(closed, 1);
    board->removeFromParent(true);
    tap({320, 568});
    EXPECT_EQ(below->began, 1);
}
