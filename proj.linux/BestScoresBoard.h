// SPDX-License-Identifier: MIT
#pragma once
// The desktop's answer to the leaderboard button: every mode's best score kept on this computer, laid
// over whatever shows until a tap (or the back key, which the program routes here) closes it.
#include <functional>
#include <string>
#include <vector>

#include "engine/layer.h"

struct BestScoreRow {
    std::string title;
    int best = 0;
};

// Catalogue order, one row a best-score key (modes sharing one are listed once, the store link never).
std::vector<BestScoreRow> localBestScores(bool chinese);

class BestScoresBoard : public engine::LayerColor {
  public:
    // Above every dialog: the board takes every touch while it shows.
    static constexpr int kTouchPriority = -1000;

    static engine::Ptr<BestScoresBoard> create(std::function<void()> onClosed);
    bool init() override;

    bool touchBegan(engine::Touch*) override { return true; }
    void touchEnded(engine::Touch*) override { close(); }
    void close();

  private:
    BestScoresBoard() = default;
    void addText(const std::string& text, float size, engine::Vec2 at, engine::Vec2 anchor,
                 engine::Color3B colour);
    std::function<void()> mOnClosed;
};
