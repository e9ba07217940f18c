// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "cli/InputScript.h"

using desktop::HostEvent;
using desktop::parseInputScript;
using desktop::ScriptEventType;

// Runs one script through parseInputScript and checks the list it returns, in the order of the
// lines. The comment and the blank line give no event, so the 18 lines of text make 16 events,
// e[0] to e[15].
TEST(InputScript, ReadsEveryEventKind) {
    const char* text =
        "# a game of FOLLOW\n"
        "\n"
        "0 down 0 320 200   # press\n"
        "3 move 0 330.5 -10\n"
        "5 up 0 330.5 -10\n"
        "6 down 1 1 2\n"
        "6 cancel 1 1 2\n"
        "7 tilt 0.5 -0.25 -0.8\n"
        "8 back\n"
        "9 background\n"
        "10 foreground\n"
        "11 host share-success\n"
        "11 host wx-reward -2\n"
        "12 host click-interstitial\n"
        "12 host click-game-list\n"
        "12 host click-rate-dialog\n"
        "13 screenshot out/frame13.png\n"
        "14 quit";  // no final newline
    auto s = parseInputScript(text, "game.txt");
    // A failed parse returns no events, so the test must stop here, with the parser's message,
    // before it indexes the list.
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.events.size(), 16u);
    const auto& e = s.events;
    EXPECT_EQ(e[0].type, ScriptEventType::Down);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[0].finger, 0);
    EXPECT_FLOAT_EQ(e[0].x, 320);
    EXPECT_FLOAT_EQ(e[0].y, 200);
    EXPECT_EQ(e[1].type, ScriptEventType::Move);
    EXPECT_EQ(e[1].frame, 3u);
    EXPECT_FLOAT_EQ(e[1].x, 330.5f);
    // Coordinates may be negative, so a finger can leave the screen while it is down.
    EXPECT_FLOAT_EQ(e[1].y, -10);
    EXPECT_EQ(e[4].type, ScriptEventType::Cancel);
    EXPECT_EQ(e[5].type, ScriptEventType::Tilt);
    EXPECT_FLOAT_EQ(e[5].y, -0.25f);
    EXPECT_FLOAT_EQ(e[5].z, -0.8f);
    EXPECT_EQ(e[6].type, ScriptEventType::Back);
    EXPECT_EQ(e[7].type, ScriptEventType::Background);
    EXPECT_EQ(e[8].type, ScriptEventType::Foreground);
    EXPECT_EQ(e[9].host, HostEvent::ShareSuccess);
    EXPECT_EQ(e[10].host, HostEvent::WxReward);
    // The code belongs to wx-reward alone and may be negative. The other callbacks in this script
    // take no argument.
    EXPECT_EQ(e[10].code, -2);
    EXPECT_EQ(e[11].host, HostEvent::ClickInterstitial);
    EXPECT_EQ(e[12].host, HostEvent::ClickGameList);
    EXPECT_EQ(e[13].host, HostEvent::ClickRateDialog);
    EXPECT_EQ(e[14].file, "out/frame13.png");
    EXPECT_EQ(e[15].type, ScriptEventType::Quit);
    // The last line has no newline after it and must still be read, under its own number.
    EXPECT_EQ(e[15].line, 18);
    EXPECT_TRUE(s.hasQuit());
}

// Checks a script as some Windows editors save it, with a byte order mark first and CRLF line
// ends. Tabs part words just as spaces do.
TEST(InputScript, ByteOrderMarkCrlfAndTabsAreAccepted) {
    // The mark is a literal of its own because a hex escape takes every hex digit that follows:
    // joined up, \xBF would swallow the 0 of the frame number.
    auto s = parseInputScript(
        "\xEF\xBB\xBF"
        "0\tdown 0 1 2\r\n1 up\t0 1 2\r\n",
        "w.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_EQ(s.events.size(), 2u);
    // A script need not end with quit: it parses without one, and hasQuit() tells the caller which
    // kind it has.
    EXPECT_FALSE(s.hasQuit());
}

// Each case breaks one rule and gives the whole message, so a change of wording in the parser must
// be repeated here.
TEST(InputScript, MalformedLinesNameFileLineAndProblem) {
    struct Case {
        // A view rather than a C string, because one case holds a NUL byte. Built without its
        // length of 20, that view would end after "screenshot a" and the line would be well
        // formed.
        std::string_view text;
        const char* expected;  // the whole message
    };
    // Some cases need earlier lines to be valid: "already down", "not down" after an up, and
    // falling frames all depend on what the parser remembers from the lines before.
    const Case cases[] = {
        {"0 jump", "s.txt:1: unknown event 'jump'"},
        {"\n\nx down 0 1 2", "s.txt:3: bad frame 'x': expected a whole number from 0 to 1000000000"},
        {"-1 back", "s.txt:1: bad frame '-1': expected a whole number from 0 to 1000000000"},
        {"5", "s.txt:1: missing event after frame 5"},
        {"0 down 0 1", "s.txt:1: too few arguments for down (expected down ID X Y)"},
        {"0 down 0 1 2 3", "s.txt:1: too many arguments for down (expected down ID X Y)"},
        {"0 down 32 1 2", "s.txt:1: bad finger id '32': expected 0 to 31"},
        {"0 down a 1 2", "s.txt:1: bad finger id 'a': expected 0 to 31"},
        {"0 down 0 nan 2", "s.txt:1: bad x 'nan': expected a number"},
        {"0 down 0 1 1e999", "s.txt:1: bad y '1e999': expected a number"},
        {"0 down 0 1 2\n1 down 0 1 2", "s.txt:2: finger 0 is already down"},
        {"0 move 3 1 2", "s.txt:1: finger 3 is not down"},
        {"0 down 0 1 2\n1 up 0 1 2\n2 up 0 1 2", "s.txt:3: finger 0 is not down"},
        {"0 tilt 0 0", "s.txt:1: too few arguments for tilt (expected tilt X Y Z)"},
        {"0 tilt 0 0 inf", "s.txt:1: bad tilt value 'inf': expected a number of g from -16 to 16"},
        {"0 tilt 0 17 0", "s.txt:1: bad tilt value '17': expected a number of g from -16 to 16"},
        {"0 back now", "s.txt:1: too many arguments for back (expected back)"},
        {"0 host", "s.txt:1: missing host callback name after host"},
        {"0 host share-failed", "s.txt:1: unknown host callback 'share-failed'"},
        {"0 host wx-reward", "s.txt:1: host wx-reward needs exactly one CODE"},
        {"0 host wx-reward zero", "s.txt:1: bad wx-reward code 'zero': expected a whole number"},
        {"0 host share-success 1", "s.txt:1: host share-success takes no argument"},
        {"0 screenshot", "s.txt:1: too few arguments for screenshot (expected screenshot FILE)"},
        {std::string_view("0 screenshot a\0b.png", 20),
         "s.txt:1: bad screenshot name 'a\\x00b.png': it holds a NUL byte"},
        {"0 quit now", "s.txt:1: too many arguments for quit (expected quit)"},
        {"0 \x1b[31mred", "s.txt:1: unknown event '\\x1b[31mred'"},
        {"10 back\n# later\n4 back", "s.txt:3: frame 4 comes after frame 10 (frames must not go down)"},
    };
    for (const auto& c : cases) {
        auto s = parseInputScript(c.text, "s.txt");
        EXPECT_FALSE(s.ok()) << c.text;
        EXPECT_EQ(s.error, c.expected);
        EXPECT_TRUE(s.events.empty());
    }
}
