#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Adds a mode: its class, its catalogue row, its play row, its test folder, its menu script, its content
module and its start-timing row, from templates, so that the new mode builds, shows on the menu, plays and
passes the contract suite before a line of its own rules is written. --remove takes the same files and rows
out again.

    tools/new_mode.py LANES 45            # class LanesGameContainer, folder tests/modes/lanes
    tools/new_mode.py --remove LANES 45

The template mode is a small game on the playfield base's frame walk: pieces come down two lanes, a tap
moves the ball to the other lane, a piece meeting the ball ends the game, each piece passed scores a point.
Replace its rules with the new mode's; docs/ADDING_A_MODE.md says what each hook is for.
"""
import argparse
import os
import re
import shutil
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CATALOGUE = "Classes/catalogue/ModeCatalogue.cpp"
CATALOGUE_H = "Classes/catalogue/ModeCatalogue.h"
TIMINGS = "tests/modes/contract/start_timing_test.cpp"
PER_PAGE = 12


def path(rel):
    return os.path.join(ROOT, rel)


def read(rel):
    with open(path(rel), encoding="utf-8") as f:
        return f.read()


def write(rel, text):
    os.makedirs(os.path.dirname(path(rel)), exist_ok=True)
    with open(path(rel), "w", encoding="utf-8") as f:
        f.write(text)


def fail(msg):
    sys.exit("new_mode: " + msg)


def names(title):
    if not re.fullmatch(r"[A-Z][A-Z0-9]*", title):
        fail("the name is one word of capitals and digits (LANES, not %r)" % title)
    stem = title.capitalize()
    return {"TITLE": title, "Stem": stem, "Class": stem + "GameContainer", "folder": title.lower()}


def mode_count():
    m = re.search(r"inline constexpr int kModeCount = (\d+);", read(CATALOGUE_H))
    if not m:
        fail("no kModeCount in " + CATALOGUE_H)
    return int(m.group(1))


def files_of(n):
    return {
        "Classes/modes/%s.h" % n["Class"]: HEADER,
        "Classes/modes/%s.cpp" % n["Class"]: SOURCE,
        "tests/harness/plays/%s.cpp" % n["Class"]: PLAY,
        "tests/modes/%s/%s_mode_test.cpp" % (n["folder"], n["folder"]): TEST,
        "tests/modes/scripts/%s.script" % n["folder"]: SCRIPT,
        "tools/content/mode_%s.py" % n["folder"]: CONTENT,
    }


def menu_taps(index):
    """The script lines that page to the mode's button and tap it (design points, 20 frames apart)."""
    page, n = divmod(index, PER_PAGE)
    row, col = divmod(n, 3)
    lines, frame = [], 5
    for _ in range(page):
        lines += ["%d down 0 600 620" % frame, "%d up 0 600 620" % (frame + 2)]
        frame += 20
    x, y = 155 + 165 * col, 802 - 95 * row
    lines += ["%d down 0 %d %d" % (frame, x, y), "%d up 0 %d %d" % (frame + 2, x, y)]
    return "\n".join(lines), frame, page, row, col


def fill(template, n, index):
    taps, frame, page, row, col = menu_taps(index)
    text = template
    for key, value in dict(n, INDEX=str(index), TAPS=taps, START=str(frame + 12), PLAY=str(frame + 400),
                           OVER=str(frame + 900), QUIT=str(frame + 960), PAGE=str(page), ROW=str(row + 1),
                           SIDE=["left", "middle", "right"][col]).items():
        text = text.replace("@" + key + "@", value)
    return text


def add(n, index):
    count = mode_count()
    if index != count:
        fail("a new mode takes the next index, %d (asked for %d)" % (count, index))
    for rel in files_of(n):
        if os.path.exists(path(rel)):
            fail(rel + " exists already")
    cat = read(CATALOGUE)
    if '"%s"' % n["TITLE"] in cat:
        fail("the catalogue has a mode titled " + n["TITLE"])
    for rel, template in files_of(n).items():
        write(rel, fill(template, n, index))

    include = '#include "modes/%s.h"\n' % n["Class"]
    last = list(re.finditer(r'#include "modes/[^"]+"\n', cat))[-1]
    cat = cat[:last.end()] + include + cat[last.end():]
    row = ('    startsBy(titled(%d, playfieldOf<%s>(), {"%s", "%s"}, "KEY_%s_HIGH_SCORED",\n'
           '                    "com.qmv.games.pathlumen.%smode.highscores", {"TAP TO SWITCH LANE", "点击换道"}),\n'
           '             PlayStart::countdown({.first = 1.0f, .retry = 0.8f, .go = 0.8f})),\n'
           % (index, n["Class"], n["TITLE"], n["TITLE"], n["TITLE"], n["folder"]))
    end = cat.index("\n};\n", cat.index("const ModeRecord kModes[kModeCount] = {"))
    cat = cat[:end + 1] + row + cat[end + 1:]
    write(CATALOGUE, cat)
    write(CATALOGUE_H, read(CATALOGUE_H).replace("kModeCount = %d;" % count, "kModeCount = %d;" % (count + 1)))

    timings = read(TIMINGS)
    end = timings.index("    };\n    return rows;")
    timings = (timings[:end] + "        {%d, countdown(1.0f, 0.8f, 0.8f)},  // %s\n" % (index, n["TITLE"])
               + timings[end:])
    write(TIMINGS, timings)
    print("new_mode: %s is mode %d (%s); build, then: ctest --test-dir build/dev -R '%s|%s|%s|mode_files'"
          % (n["TITLE"], index, n["Class"], n["folder"], n["Stem"], n["TITLE"]))


def remove(n, index):
    for rel in files_of(n):
        if os.path.exists(path(rel)):
            os.remove(path(rel))
    folder = path("tests/modes/" + n["folder"])
    if os.path.isdir(folder) and not os.listdir(folder):
        shutil.rmtree(folder)
    cat = read(CATALOGUE).replace('#include "modes/%s.h"\n' % n["Class"], "")
    cat, rows = re.subn(r'    startsBy\(titled\(%d, playfieldOf<%s>\(\)[^\n]*\n[^\n]*\n[^\n]*\n' % (index, n["Class"]), "", cat)
    write(CATALOGUE, cat)
    if rows:
        count = mode_count()
        write(CATALOGUE_H, read(CATALOGUE_H).replace("kModeCount = %d;" % count, "kModeCount = %d;" % (count - 1)))
    write(TIMINGS, re.sub(r"        \{%d, countdown\(1\.0f, 0\.8f, 0\.8f\)\},  // %s\n" % (index, n["TITLE"]), "",
                          read(TIMINGS)))
    print("new_mode: %s removed" % n["TITLE"])


HEADER = """// SPDX-License-Identifier: MIT
#pragma once
// @TITLE@, mode @INDEX@: pieces come down two lanes; a tap moves the ball to the other lane. A piece meeting
// the ball ends the game; each piece that passes it scores a point.
#include "playfield/Container.h"

class @Class@ : public Container {
  public:
    bool init() override;
    bool touchBegan(engine::Touch* touch) override;

    static constexpr float kLaneX[2] = {220, 420};
    static constexpr float kBallY = 300;
    static constexpr float kSpeed = 420;  // points per second
    static constexpr float kGap = 420;    // from one piece to the next

  protected:
    void layOut() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    void refill() override;

  private:
    GamePhysicsCCSprite* addPiece(float y, int lane);
    int mLane = 0;
    GamePhysicsCCSprite* mNewest = nullptr;
};
"""

SOURCE = """// SPDX-License-Identifier: MIT
#include "modes/@Class@.h"

#include "base/StyleColors.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

namespace {
constexpr int kTagPassed = 1003;  // a piece below the ball: it scored and can no longer end the game
}

bool @Class@::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

void @Class@::layOut() {
    mLane = 0;
    mNewest = nullptr;
    createBall({kLaneX[0], kBallY}, "ball_follow", 50);
    addPiece(1136 + kGap, 0);  // the first piece comes down the ball's lane: a player who never taps loses
}

GamePhysicsCCSprite* @Class@::addPiece(float y, int lane) {
    auto piece = GamePhysicsCCSprite::createWithType({kLaneX[lane], y}, "line_3.png", "line_3");
    if (!piece) return nullptr;
    piece->addBodyToWorld(mWorld);
    // Dynamic, so it meets the ball's static body.
    if (piece->getBody()) piece->getBody()->SetType(b2_dynamicBody);
    piece->setColor(getCurrentKillerColor());
    addChild(piece, 50);
    mNewest = piece.get();
    return piece.get();
}

bool @Class@::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || !mBall) return false;
    mLane = 1 - mLane;
    mBall->setPositionFromSprite({kLaneX[mLane], kBallY});
    return true;
}

void @Class@::tick(float dt) {
    walkFrame(dt, kSpeed * dt);
}

void @Class@::movePiece(GamePhysicsCCSprite* piece, float dt, float step) {
    Container::movePiece(piece, dt, step);
    if (piece->getTag() == engine::Node::kInvalidTag && piece->getPositionY() < kBallY - 100) {
        piece->setTag(kTagPassed);
        reportScore(32);
    }
}

void @Class@::refill() {
    if (mNewest && mNewest->getPositionY() < 1136) addPiece(mNewest->getPositionY() + kGap, getRandomCount(2));
}
"""

PLAY = """// SPDX-License-Identifier: MIT
// @TITLE@: wait out the countdown; never tap, so the first piece comes down the ball's lane.
#include "harness/ModePlays.h"
#include "modes/@Class@.h"

OS_MODE_PLAY(@INDEX@) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.85f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 10 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.keepAlive = harness::ghostBalls;
    return play;
}
"""

TEST = """// SPDX-License-Identifier: MIT
// @TITLE@ played through the mode harness: a tap switches lanes, the first piece comes down the ball's lane,
// a passed piece scores once.
#include <gtest/gtest.h>

#include "harness/ModeTest.h"
#include "modes/@Class@.h"

namespace {

class @Stem@Test : public harness::ModeTest<@Class@, @INDEX@> {};

TEST_F(@Stem@Test, ATapSwitchesLanesAndAPieceInTheBallsLaneEndsTheGame) {
    @Class@* field = startWith(KEY_CURRENT_STYLE, 0);
    ASSERT_NE(field, nullptr);
    h->runSeconds(3.85f);
    ASSERT_TRUE(field->isPlaying());
    harness::tap(*h, {320, 600});
    EXPECT_FLOAT_EQ(field->getBall()->getPositionX(), 420);
    harness::tap(*h, {320, 600});
    EXPECT_FLOAT_EQ(field->getBall()->getPositionX(), 220);
    for (int i = 0; i < 10 * 60 && !field->isGameOver(); ++i) h->step();
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

}  // namespace
"""

SCRIPT = """# @TITLE@ from the start menu: start it, never tap, and the first piece meets the ball.
# Page @PAGE@ of the menu: @TITLE@ is the @SIDE@ button of row @ROW@.
@TAPS@
@START@ screenshot @folder@-start.png
@PLAY@ screenshot @folder@-play.png
@OVER@ screenshot @folder@-over.png
@QUIT@ quit
"""

CONTENT = '''# SPDX-License-Identifier: MIT
"""@TITLE@: the pictures and outlines of its own pieces (the template borrows the track's "line_3")."""


def arts():
    return []
'''


def main():
    ap = argparse.ArgumentParser(description="Adds (or with --remove takes out) a mode from templates.")
    ap.add_argument("name", help="the title, one word of capitals and digits: LANES")
    ap.add_argument("index", type=int, help="its catalogue index: the next free one")
    ap.add_argument("--remove", action="store_true", help="take the mode's files and rows out again")
    a = ap.parse_args()
    n = names(a.name)
    (remove if a.remove else add)(n, a.index)


if __name__ == "__main__":
    main()
