// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "cli/CommandLine.h"

using desktop::LanguageChoice;
using desktop::parseCommandLine;

namespace {

// Checks parseCommandLine from plain word lists, without starting the program. This helper puts
// the program name in front, as argv would have it, so each test lists only the arguments it is
// about. The tests then look at either the parsed options or the error text, and the last one at
// the usage text.
desktop::CommandLineResult parse(std::vector<std::string> args) {
    args.insert(args.begin(), "orbit-sprint");
    return parseCommandLine(args);
}

}  // namespace

TEST(CommandLine, DefaultsWithoutArguments) {
    auto r = parse({});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_EQ(r.options.width, 640);
    EXPECT_EQ(r.options.height, 1136);
    EXPECT_FALSE(r.options.sizeGiven);
    EXPECT_EQ(r.options.lang, LanguageChoice::FromEnvironment);
}

// One long command line mixes "--name value" with "--name=value", so a value taken from the wrong
// word would also upset the options after it. The remaining switches are parsed one at a time
// below.
TEST(CommandLine, EveryOptionInBothSpellings) {
    auto r = parse({"--headless", "--frames", "12", "--screenshot=out.png", "--size", "320x568", "--data-dir",
                    "/tmp/d", "--resources=/tmp/r", "--lang", "zh", "--cn-user", "--offline", "--input",
                    "s.txt", "--host-log=h.jsonl", "--test-scene"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    // value_or(0) makes a missing frame count fail the comparison instead of reading an empty
    // optional.
    EXPECT_EQ(o.frames.value_or(0), 12u);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 568);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resources, "/tmp/r");
    EXPECT_EQ(o.lang, LanguageChoice::Chinese);
    // cnUser has three states, and an unset one equals neither true nor false, so this also proves
    // that the switch set it.
    EXPECT_EQ(o.cnUser, true);
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.inputFile, "s.txt");
    EXPECT_EQ(o.hostLog, "h.jsonl");
    EXPECT_TRUE(o.testScene);
    EXPECT_TRUE(parse({"--dump-store"}).options.dumpStore);
    EXPECT_TRUE(parse({"--fullscreen"}).options.fullscreen);
    EXPECT_EQ(parse({"--no-cn-user"}).options.cnUser, false);
    EXPECT_EQ(parse({}).options.cnUser, std::nullopt);  // follows the language
    EXPECT_FALSE(parse({}).options.fullscreen);
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    EXPECT_EQ(parse({"--lang", "en"}).options.lang, LanguageChoice::English);
}

// Each case must fail, name its cause and stay on one line. Only part of the message is compared,
// so the wording around it may change.
TEST(CommandLine, BadInputNamesTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;  // a part of the one-line message
    };
    // The sizes probe both ends of the range: 4097 is one above the upper limit of 4096, and the 0
    // in "0x100" is below the lower limit of 16. The frame count of twenty nines is too big for 64
    // bits.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"game.txt"}, "unexpected argument 'game.txt'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "bad value '0' for --frames"},
        {{"--frames", "-3"}, "bad value '-3' for --frames"},
        {{"--frames", "12abc"}, "bad value '12abc' for --frames"},
        {{"--frames", "99999999999999999999"}, "for --frames"},
        {{"--size", "640"}, "bad value '640' for --size"},
        {{"--size", "0x100"}, "for --size"},
        {{"--size", "640x-1"}, "for --size"},
        {{"--size", "100000x100"}, "for --size"},
        {{"--size", "16384x16384"}, "each from 16 to 4096"},
        {{"--size", "4097x1136"}, "for --size"},
        {{"--lang", "fr"}, "bad value 'fr' for --lang"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--input="}, "--input needs a non-empty value"},
        // Control characters are shown, never printed: the message stays one line.
        {{"--frames", "1\n2"}, "bad value '1\\x0a2' for --frames"},
        {{"--\x1b[2J"}, "unknown option '--\\x1b[2J'"},
    };
    for (const auto& c : cases) {
        auto r = parse(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << "got: " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(CommandLine, ValueMayLookLikeAnOptionName) {
    // A value is taken as given even when it starts with dashes (a file called "--x").
    auto r = parse({"--screenshot", "--x.png"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.screenshot, "--x.png");
}

// Looks for the names only, not their descriptions. The list is kept by hand, so a new option has
// to be added here to be checked.
TEST(CommandLine, UsageListsEveryOption) {
    std::string u = desktop::usageText();
    for (const char* opt : {"--headless", "--frames", "--screenshot", "--size", "--data-dir", "--resources",
                            "--lang", "--cn-user", "--no-cn-user", "--fullscreen", "--offline", "--input",
                            "--host-log", "--dump-store", "--help", "--version"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
}
