// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <map>

namespace desktop {

namespace {

// A frame is a texture too: no side beyond the largest picture the engine takes (kMaxPictureSide).
constexpr int kMinSide = 16, kMaxSide = 4096;

// Digits only: "+5", " 5", "5x" and "-1" are all refused.
bool parseUnsigned(const std::string& text, uint64_t max, uint64_t* out) {
    // Nineteen digits top out at 9999999999999999999, which still fits in 64 bits, so the
    // conversion below cannot overflow. Leading zeros count towards the limit.
    if (text.empty() || text.size() > 19) return false;
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops quietly at the first character that is not a digit, so "5x" parses as 5
    // with `end` one short of the text; comparing `end` with the text's end is what refuses it.
    // `*out` is written only after every check, so a refused value leaves the caller's variable
    // alone.
    if (ec != std::errc() || end != text.data() + text.size() || v > max) return false;
    *out = v;
    return true;
}

// Splits at the first x, upper or lower case. "640x480x2" leaves "480x2" for the height and "640x"
// leaves an empty one, and parseUnsigned refuses both. Width and height are stored together at the
// end, so a half-good size changes neither.
bool parseSize(const std::string& text, int* w, int* h) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!parseUnsigned(text.substr(0, x), kMaxSide, &a) || !parseUnsigned(text.substr(x + 1), kMaxSide, &b))
        return false;
    // The upper limit was already enforced as parseUnsigned's `max`; only the lower one is left to
    // check.
    if (a < kMinSide || b < kMinSide) return false;
    *w = static_cast<int>(a);
    *h = static_cast<int>(b);
    return true;
}

using ValueSetter = std::function<std::string(Options&, const std::string&)>;  // returns an error or ""
using FlagSetter = std::function<void(Options&)>;

// Catches `--input=` and an empty argument from the shell. The setters store the value before
// calling this, which does no harm as long as the caller drops the options when an error is set.
std::string nonEmpty(const std::string& name, const std::string& v) {
    return v.empty() ? "option " + name + " needs a non-empty value" : "";
}

// Built on the first call and kept until exit. Returning a reference to the one table matters:
// parseCommandLine calls this twice and compares an iterator from one call with end() from the
// other. Keys carry their dashes, and a name also present in flagOptions() would never be reached
// here, because flags are looked up first.
const std::map<std::string, ValueSetter>& valueOptions() {
    static const std::map<std::string, ValueSetter> table = {
        {"--frames",
         [](Options& o, const std::string& v) -> std::string {
             // Parsed into a local because `frames` is optional and has to stay unset unless a
             // good value came. parseUnsigned accepts 0, so that is ruled out separately.
             uint64_t n = 0;
             if (!parseUnsigned(v, kMaxFrames, &n) || n == 0)
                 return "bad value '" + printable(v) + "' for --frames: expected a whole number from 1 to " +
                        std::to_string(kMaxFrames);
             o.frames = n;
             return "";
         }},
        {"--draw-every",
         [](Options& o, const std::string& v) -> std::string {
             // 0 is the field's own default, meaning that no extra frames are drawn, so it cannot
             // be asked for explicitly.
             if (!parseUnsigned(v, kMaxFrames, &o.drawEvery) || o.drawEvery == 0)
                 return "bad value '" + printable(v) +
                        "' for --draw-every: expected a whole number from 1 to " + std::to_string(kMaxFrames);
             return "";
         }},
        {"--screenshot",
         [](Options& o, const std::string& v) {
             o.screenshot = v;
             return nonEmpty("--screenshot", v);
         }},
        {"--size",
         [](Options& o, const std::string& v) -> std::string {
             if (!parseSize(v, &o.width, &o.height))
                 return "bad value '" + printable(v) + "' for --size: expected WxH in pixels, each from " +
                        std::to_string(kMinSide) + " to " + std::to_string(kMaxSide);
             // Set even when the size equals the default 640x1136: what counts is that the user
             // asked for it.
             o.sizeGiven = true;
             return "";
         }},
        {"--data-dir",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return nonEmpty("--data-dir", v);
         }},
        {"--resources",
         [](Options& o, const std::string& v) {
             o.resources = v;
             return nonEmpty("--resources", v);
         }},
        {"--lang",
         [](Options& o, const std::string& v) -> std::string {
             // Exact match only: "EN" or "zh_CN" is an error.
             if (v == "en") {
                 o.lang = LanguageChoice::English;
             } else if (v == "zh") {
                 o.lang = LanguageChoice::Chinese;
             } else {
                 return "bad value '" + printable(v) + "' for --lang: expected en or zh";
             }
             return "";
         }},
        {"--input",
         [](Options& o, const std::string& v) {
             o.inputFile = v;
             return nonEmpty("--input", v);
         }},
        {"--host-log",
         [](Options& o, const std::string& v) {
             o.hostLog = v;
             return nonEmpty("--host-log", v);
         }},
    };
    return table;
}

// `--cn-user` and `--no-cn-user` write the same optional, so the later one wins, and giving
// neither leaves it unset, a third state of its own.
const std::map<std::string, FlagSetter>& flagOptions() {
    static const std::map<std::string, FlagSetter> table = {
        {"--headless", [](Options& o) { o.headless = true; }},
        {"--cn-user", [](Options& o) { o.cnUser = true; }},
        {"--no-cn-user", [](Options& o) { o.cnUser = false; }},
        {"--fullscreen", [](Options& o) { o.fullscreen = true; }},
        {"--offline", [](Options& o) { o.offline = true; }},
        {"--dump-store", [](Options& o) { o.dumpStore = true; }},
        {"--test-scene", [](Options& o) { o.testScene = true; }},
        {"--help", [](Options& o) { o.help = true; }},
        {"-h", [](Options& o) { o.help = true; }},
        {"--version", [](Options& o) { o.version = true; }},
    };
    return table;
}

}  // namespace

std::string printable(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The limit applies to the output built so far, not to the input. An escape adds four
        // bytes at once, so the text may reach 83 bytes before the dots; exactly 80 plain
        // characters come back whole, without dots.
        if (out.size() >= 80) return out + "...";
        // Where char is signed, bytes from 0x80 up would be negative and fall below 0x20; the cast
        // keeps UTF-8 text out of the escapes.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Reads left to right and stops at the first error, with the options set so far still in the
// result, so check ok() before using them. A repeated option overwrites the earlier value.
// `--help` does not end the parsing: a bad argument after it is still an error.
CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    for (size_t i = 1; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so `--input=a=b` gives the value "a=b". Short options are not
        // split: `-h=1` is looked up whole and reported as unknown.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        if (auto f = flagOptions().find(arg); f != flagOptions().end()) {
            // Tests whether a value was given, not whether it has text, so `--headless=` is
            // refused too.
            if (inlineValue) {
                r.error = "option " + arg + " takes no value";
                return r;
            }
            f->second(r.options);
            continue;
        }
        auto v = valueOptions().find(arg);
        if (v == valueOptions().end()) {
            r.error = arg.rfind("-", 0) == 0 ? "unknown option '" + printable(arg) + "' (see --help)"
                                             : "unexpected argument '" + printable(arg) + "' (see --help)";
            return r;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like: `--input --headless` reads a file
            // named "--headless". Advancing `i` keeps the value from being parsed again as an
            // option.
            value = args[++i];
        } else {
            r.error = "option " + arg + " needs a value";
            return r;
        }
        if (std::string err = v->second(r.options, value); !err.empty()) {
            r.error = err;
            return r;
        }
    }
    return r;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Building a std::string from a null pointer is undefined, so a null entry becomes an empty
    // argument and the positions of the others hold.
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parseCommandLine(args);
}

// The defaults and limits in this text are typed by hand: 600 repeats kDefaultHeadlessFrames and
// 640x1136 the sizes in Options, so change them together.
std::string usageText() {
    return R"(Usage: orbit-sprint [OPTION]...
Plays Orbit Sprint in a window, or runs it headless for tests.

  --headless           no window and no audio device; fixed 1/60 s frames on a virtual clock
  --frames N           quit after N frames (headless default: 600, or until the script's `quit`)
  --screenshot FILE    write the last frame as PNG on exit
  --draw-every N       headless: draw the pixels of every Nth frame too (default: only the frames
                       a screenshot reads; the others are laid out and counted, not filled)
  --size WxH           window or headless size in pixels (default 640x1136)
  --fullscreen         start in fullscreen (F11 or Alt+Enter toggles it; that choice is remembered)
  --data-dir DIR       folder of the settings store (default $XDG_DATA_HOME/orbit-sprint,
                       usually ~/.local/share/orbit-sprint)
  --resources DIR      content root (default: the installed or the generated content)
  --lang en|zh         the device language the game sees (default: the desktop's language, from
                       LC_ALL, then LANG and LANGUAGE, then LC_MESSAGES)
  --cn-user            the host answers that the user is Chinese (default: when the language is)
  --no-cn-user         the host answers that the user is not Chinese
  --offline            the host reports no network
  --input FILE         script of input events, one a line: FRAME EVENT ARGS
  --host-log FILE      write every call the game makes to its host, one JSON object a line
  --dump-store         print every settings record (encoded key, tab, encoded value) and exit
  --test-scene         show the engine test scene instead of the game
  --help, -h, --version

Input script events (FRAME counts from 0; events of frame N are delivered before frame N runs,
`screenshot` and `quit` act after it; x, y are design points of the visible area, origin bottom left):
  down|move|up|cancel ID X Y   finger ID (0..31)
  tilt X Y Z                   accelerometer reading in g, repeated every frame until the next tilt
  back | background | foreground
  host share-success | host wx-reward CODE | host click-interstitial | host click-game-list |
  host click-rate-dialog
  screenshot FILE | quit
  # starts a comment

Window controls: left mouse = finger 0; a touchscreen = real multi-touch; Space or the right mouse
button (held) = a second finger at the pointer; A / L (held) = a finger on the left / right half;
arrow keys, a gamepad's left stick or d-pad = tilt (smoothed); a gamepad's A = a tap at the screen's
centre, or on the on-screen stick, which the left stick then pushes; Start = retry after a game over;
Esc, Backspace or a gamepad's B or Back button = back key; F1 or Menu = menu key; F11 or Alt+Enter =
fullscreen; focus lost or minimised = the game goes to the background (it draws nothing and sleeps).

Store pages open with xdg-open; ORBIT_SPRINT_STORE_HOST and ORBIT_SPRINT_CN_STORE_HOST (an http(s)
origin) replace the store sites. Headless runs open nothing and leave the clipboard alone.
OS_VSYNC=0 turns off waiting for the display's refresh (for measuring frame times).

Exit status: 0 done; 1 the game failed (launch, a screenshot not written or asked for after the run
ended, the host log not written, an unreadable store for --dump-store); 2 bad command line or input script.
)";
}

}  // namespace desktop
