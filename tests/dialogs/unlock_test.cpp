// SPDX-License-Identifier: MIT
// The unlock dialog built in code: texts of both kinds in both languages, and its modality.
#include <set>

#include "base/MyCCUserDefault.h"
#include "dialog_fixture.h"
#include "dialogs/UnlockDialog.h"
#include "engine/label.h"

using namespace engine;
using dialogs_test::ProbeLayer;

namespace {

// Checks the unlock dialog by what it shows and by what its buttons do. Since it is built in code,
// the texts are gathered by walking the node tree from the live instance and compared as a whole
// set, so a missing or an extra text fails. The other tests tap fixed points and look at the
// stored flag, the host calls and a probe layer. Language and screen size must be set before
// show().
class UnlockTest : public dialogs_test::DialogFixture {
  protected:
    // Every text the dialog shows, its labels and its two buttons.
    static std::set<std::string> texts() {
        // A set ignores order and merges equal texts, so it does not show how often a text
        // appears.
        std::set<std::string> out;
        std::vector<Node*> todo{UnlockDialog::sInstance};
        while (!todo.empty()) {
            Node* n = todo.back();
            todo.pop_back();
            // An empty label counts too and adds an empty string, which the last row of the table
            // expects.
            if (auto* l = dynamic_cast<Label*>(n)) out.insert(l->getString());
            for (auto& c : n->getChildren()) todo.push_back(c.get());
        }
        return out;
    }
};

TEST_F(UnlockTest, TextsOfEachKindAndLanguage) {
    // The last row uses a kind that is neither rate nor share: the message is empty and only the
    // refusal button remains.
    struct Case {
        Language lang;
        int kind;
        std::set<std::string> want;
    } cases[] = {
        {Language::English,
         0,
         {"UNLOCK NEW MODE", "Hi,Please give a rate\nUnlock new game mode", "No,Thanks", "Rate Unlock"}},
        {Language::English,
         1,
         {"UNLOCK NEW MODE", "Hi,Share game to Facebook\nUnlock new game mode", "No,Thanks", "Share Unlock"}},
        {Language::Chinese,
         1,
         {"解锁新的模式", "亲，分享游戏到微信朋友圈\n还可以解锁新的模式哦", "不，谢谢", "分享解锁"}},
        {Language::English, 7, {"UNLOCK NEW MODE", "", "No,Thanks"}},
    };
    for (const Case& c : cases) {
        setCurrentLanguage(c.lang);
        UnlockDialog::show(root.get(), 1000, c.kind);
        ASSERT_TRUE(UnlockDialog::sIsShowing);
        EXPECT_EQ(texts(), c.want) << c.kind;
        UnlockDialog::hide();
        EXPECT_FALSE(UnlockDialog::sIsShowing);
    }
    frames(2);
}

TEST_F(UnlockTest, OnlyItsButtonsReactAndNoThanksStoresNothing) {
    auto probe = ProbeLayer::create(-228);  // as high as a mode button
    root->addChild(probe.get());
    UnlockDialog::show(root.get(), 1000, UnlockDialog::kRate);
    frames(1);
    // Both taps miss the two buttons, so the dialog must stay open and still keep them from the
    // probe.
    tap({320, 700});
    tap({160, 450});
    EXPECT_EQ(probe->began, 0);
    EXPECT_TRUE(UnlockDialog::sIsShowing);
    tap({160, 350});
    EXPECT_FALSE(UnlockDialog::sIsShowing);
    EXPECT_EQ(MyCCUserDefault::getDataForKey(KEY_RATED_FOR_MODE_1, 1000), "");
    EXPECT_EQ(host.count("rateApp"), 0);
    frames(2);
}

TEST_F(UnlockTest, WideScreenKeepsTextsAndButtonsInTheMiddle) {
    Director::getInstance().setFrameSize(852, 1136);  // W = 852 design points
    const float w = Director::getInstance().getVisibleSize().width;
    ASSERT_FLOAT_EQ(w, 852);
    UnlockDialog::show(root.get(), 1000, UnlockDialog::kRate);
    frames(1);
    const Label* title = nullptr;
    // The title is found by its English text among the direct children only.
    for (auto& c : UnlockDialog::sInstance->getChildren())
        if (auto* l = dynamic_cast<Label*>(c.get()); l && l->getString() == "UNLOCK NEW MODE") title = l;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(worldPos(title), Vec2(w / 2, 904));
    // Positions count from the middle: at 852 points the button is at 426 + 160 = 586, not at 480
    // as on a screen 640 wide.
    tap({w / 2 + 160, 350});  // the centre of "Rate Unlock"
    EXPECT_FALSE(UnlockDialog::sIsShowing);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_RATED_FOR_MODE_1), 1);
    frames(2);
}

}  // namespace
