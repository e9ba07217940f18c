// SPDX-License-Identifier: MIT
#include "BestScoresBoard.h"

#include <algorithm>
#include <set>

#include "base/GameTexts.h"
#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/label.h"

using engine::Vec2;

// Reads the best scores from the mode catalogue and the user defaults and lays them out as labels
// on a dark layer over the visible area. The labels are built once in init, so a score saved later
// shows only on a new board. Closing merely calls the callback given to create; taking the layer
// off the scene is left to its receiver.
std::vector<BestScoreRow> localBestScores(bool chinese) {
    std::vector<BestScoreRow> rows;
    std::set<std::string> seen;
    for (int i = 0; i < kModeCount; ++i) {
        const ModeRecord* mode = findModeRecord(i);
        // The null tests must come first, since a std::string cannot be made from a null key. For
        // a shared key, insert reports false the second time, so the first mode's title stands for
        // all.
        if (!mode || !mode->bestScoreKey || !seen.insert(mode->bestScoreKey).second) continue;
        rows.push_back({mode->title.pick(chinese),
                        std::max(0, MyCCUserDefault::getIntForStringKey(mode->bestScoreKey))});
    }
    return rows;
}

engine::Ptr<BestScoresBoard> BestScoresBoard::create(std::function<void()> onClosed) {
    engine::Ptr<BestScoresBoard> board(new BestScoresBoard());
    board->mOnClosed = std::move(onClosed);
    if (!board->init()) return nullptr;
    return board;
}

void BestScoresBoard::addText(const std::string& text, float size, Vec2 at, Vec2 anchor,
                              engine::Color3B colour) {
    if (auto label = engine::Label::create(text, fontList, size)) {
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        label->setColor(colour);
        addChild(label);
    }
}

bool BestScoresBoard::init() {
    auto& director = engine::Director::getInstance();
    const engine::Size size = director.getVisibleSize();
    if (!initWithColor({12, 14, 22, 250}, size.width, size.height)) return false;
    setPosition(director.getVisibleOrigin());
    enableTargetedTouches(kTouchPriority);

    const bool chinese = engine::getCurrentLanguage() == engine::Language::Chinese;
    const engine::Color3B white{255, 255, 255}, grey{150, 156, 170}, gold{255, 204, 64};
    addText(chinese ? "最佳分数" : "BEST SCORES", 56, {size.width / 2, size.height - 70}, {0.5f, 0.5f},
            white);
    addText(chinese ? "点击关闭" : "TAP TO CLOSE", 26, {size.width / 2, 50}, {0.5f, 0.5f}, grey);

    // Two columns, read down the left one first, so all the modes fit one portrait screen.
    const std::vector<BestScoreRow> rows = localBestScores(chinese);
    // Rounded up, so 7 rows split 4 and 3. With no rows this is 0, but the loop that divides by it
    // never runs.
    const size_t perColumn = (rows.size() + 1) / 2;
    const float top = size.height - 150, bottom = 100, margin = 24, gap = 32;
    // A column of n rows has n - 1 gaps; a single row takes 0 rather than divide by zero. At
    // height 1136, 20 rows share 886 units, about 46.6 each, while 10 rows would get 98 and are
    // capped at 48.
    const float step = perColumn > 1 ? std::min(48.0f, (top - bottom) / float(perColumn - 1)) : 0;
    const float columnWidth = (size.width - 2 * margin - gap) / 2;
    const float fontSize = step > 0 ? std::min(26.0f, step * 0.62f) : 26.0f;
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t column = i / perColumn, row = i % perColumn;
        const float left = margin + static_cast<float>(column) * (columnWidth + gap);
        const float y = top - static_cast<float>(row) * step;
        addText(rows[i].title, fontSize, {left, y}, {0, 0.5f}, white);
        addText(std::to_string(rows[i].best), fontSize, {left + columnWidth, y}, {1, 0.5f},
                rows[i].best > 0 ? gold : grey);
    }
    return true;
}

void BestScoresBoard::close() {
    // Moved to a local first, so a second close does nothing and the callback stays alive even if
    // it releases the board.
    std::function<void()> closed = std::move(mOnClosed);
    mOnClosed = nullptr;
    if (closed) closed();
}
