// SPDX-License-Identifier: MIT
#include "cli/InputScript.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "cli/CommandLine.h"

namespace desktop {

namespace {

// Turns the text of an input script into a list of events in frame order, or into one error.
// parseInputScript cuts the text into lines, drops comments, splits the rest into words here and
// hands them to parseEvent, which looks names up in two tables and checks numbers with parseInt
// and parseFloat. The set of fingers held down and the last frame carry over from line to line, so
// lines must be parsed in order. The first error stops the parse and empties the list.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts a whole decimal number within lo..hi, both ends included. `out` is written only on
// success, so a caller's default survives a failure.
bool parseInt(const std::string& s, long long lo, long long hi, long long* out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it can't use, so `end` must be the end of the
    // string: "12abc" stops at 'a' and fails. A number too big for long long is caught by `ec`.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Finite decimal numbers only: "nan", "inf" and "1e999" would poison the game's arithmetic.
bool parseFloat(const std::string& s, float* out) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars reads "inf" and "nan" without an error, so only the isfinite test turns them
    // away.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Built on the first call and then shared. The lookup is exact, so "Down" is not an event.
const std::map<std::string, ScriptEventType>& eventNames() {
    static const std::map<std::string, ScriptEventType> names = {
        {"down", ScriptEventType::Down},
        {"move", ScriptEventType::Move},
        {"up", ScriptEventType::Up},
        {"cancel", ScriptEventType::Cancel},
        {"tilt", ScriptEventType::Tilt},
        {"back", ScriptEventType::Back},
        {"background", ScriptEventType::Background},
        {"foreground", ScriptEventType::Foreground},
        {"host", ScriptEventType::Host},
        {"screenshot", ScriptEventType::Screenshot},
        {"quit", ScriptEventType::Quit},
    };
    return names;
}

const std::map<std::string, HostEvent>& hostNames() {
    static const std::map<std::string, HostEvent> names = {
        {"share-success", HostEvent::ShareSuccess},           {"wx-reward", HostEvent::WxReward},
        {"click-interstitial", HostEvent::ClickInterstitial}, {"click-game-list", HostEvent::ClickGameList},
        {"click-rate-dialog", HostEvent::ClickRateDialog},
    };
    return names;
}

// Parses one line's words into `ev`; returns an error without the "NAME:LINE: " prefix, or "".
std::string parseEvent(const std::vector<std::string>& w, std::set<int>& fingersDown, ScriptEvent& ev) {
    long long frame = 0;
    // Reading w[0] relies on the caller skipping lines without words.
    if (!parseInt(w[0], 0, static_cast<long long>(kMaxFrames), &frame))
        return "bad frame '" + printable(w[0]) + "': expected a whole number from 0 to " +
               std::to_string(kMaxFrames);
    ev.frame = static_cast<uint64_t>(frame);
    if (w.size() < 2) return "missing event after frame " + printable(w[0]);
    auto name = eventNames().find(w[1]);
    if (name == eventNames().end()) return "unknown event '" + printable(w[1]) + "'";
    ev.type = name->second;
    // Can't wrap below zero, because lines with fewer than two words have returned already.
    const size_t nargs = w.size() - 2;
    // Checks the count before a case indexes into `w`. "5 down 1 2" has two arguments where three
    // are needed and gives "too few arguments for down (expected down ID X Y)". w[1] is printed
    // raw because it has matched a table name by now.
    auto wantArgs = [&](size_t n, const char* usage) -> std::string {
        if (nargs == n) return "";
        return std::string(nargs < n ? "too few" : "too many") + " arguments for " + w[1] + " (expected " +
               w[1] + (*usage ? " " : "") + usage + ")";
    };

    switch (ev.type) {
        case ScriptEventType::Down:
        case ScriptEventType::Move:
        case ScriptEventType::Up:
        case ScriptEventType::Cancel: {
            if (auto e = wantArgs(3, "ID X Y"); !e.empty()) return e;
            long long id = 0;
            if (!parseInt(w[2], 0, kMaxFingerId, &id))
                return "bad finger id '" + printable(w[2]) + "': expected 0 to " +
                       std::to_string(kMaxFingerId);
            if (!parseFloat(w[3], &ev.x)) return "bad x '" + printable(w[3]) + "': expected a number";
            if (!parseFloat(w[4], &ev.y)) return "bad y '" + printable(w[4]) + "': expected a number";
            ev.finger = static_cast<int>(id);
            bool isDown = fingersDown.count(ev.finger) != 0;
            // A finger must go down before it can move, lift or be cancelled, and can't go down
            // twice. Up and Cancel release it for a later Down; Move keeps it held.
            if (ev.type == ScriptEventType::Down) {
                if (isDown) return "finger " + printable(w[2]) + " is already down";
                fingersDown.insert(ev.finger);
            } else {
                if (!isDown) return "finger " + printable(w[2]) + " is not down";
                if (ev.type != ScriptEventType::Move) fingersDown.erase(ev.finger);
            }
            return "";
        }
        case ScriptEventType::Tilt: {
            if (auto e = wantArgs(3, "X Y Z"); !e.empty()) return e;
            float* axes[3] = {&ev.x, &ev.y, &ev.z};
            for (int i = 0; i < 3; ++i) {
                // Exactly 16 g either way still passes. The message spells the range out, so
                // change it together with kMaxTiltG.
                if (!parseFloat(w[2 + i], axes[i]) || std::fabs(*axes[i]) > kMaxTiltG)
                    return "bad tilt value '" + printable(w[2 + i]) +
                           "': expected a number of g from -16 to 16";
            }
            return "";
        }
        case ScriptEventType::Host: {
            if (nargs == 0) return "missing host callback name after host";
            auto cb = hostNames().find(w[2]);
            if (cb == hostNames().end()) return "unknown host callback '" + printable(w[2]) + "'";
            ev.host = cb->second;
            if (ev.host == HostEvent::WxReward) {
                // The callback name counts as an argument too, so 2 means the name and its code.
                if (nargs != 2) return "host wx-reward needs exactly one CODE";
                long long code = 0;
                if (!parseInt(w[3], INT32_MIN, INT32_MAX, &code))
                    return "bad wx-reward code '" + printable(w[3]) + "': expected a whole number";
                ev.code = static_cast<int>(code);
            } else if (nargs != 1) {
                return "host " + printable(w[2]) + " takes no argument";
            }
            return "";
        }
        case ScriptEventType::Screenshot:
            if (auto e = wantArgs(1, "FILE"); !e.empty()) return e;
            // The file system would cut the name at a NUL byte and write somewhere else.
            if (w[2].find('\0') != std::string::npos)
                return "bad screenshot name '" + printable(w[2]) + "': it holds a NUL byte";
            ev.file = w[2];
            return "";
        case ScriptEventType::Back:
        case ScriptEventType::Background:
        case ScriptEventType::Foreground:
        case ScriptEventType::Quit:
            // An empty string from wantArgs means the count is right, which is also the success
            // result here.
            return wantArgs(0, "");
    }
    // Each case above returns, so no event name from the table leads here.
    return "";
}

}  // namespace

// Also false after a failed parse, since that leaves no events.
bool InputScript::hasQuit() const {
    for (const auto& e : events)
        if (e.type == ScriptEventType::Quit) return true;
    return false;
}

InputScript parseInputScript(std::string_view text, const std::string& name) {
    InputScript script;
    std::set<int> fingersDown;
    uint64_t lastFrame = 0;
    int lineNo = 0;
    size_t pos = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte-order mark some editors write first
    // `<=` lets a last line without a newline, or an empty one, take its turn; position size() + 1
    // then ends the loop. Empty text gives a good script with no events.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // A '#' cuts the line even inside a word, so "5 screenshot a#b.png" names the file "a".
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = splitWords(line);
        if (words.empty()) continue;

        ScriptEvent ev;
        ev.line = lineNo;
        std::string err = parseEvent(words, fingersDown, ev);
        // Equal frames are fine: 10, 10, 12 passes, while 10, 9 fails. An error from parseEvent
        // takes precedence.
        if (err.empty() && ev.frame < lastFrame)
            err = "frame " + std::to_string(ev.frame) + " comes after frame " + std::to_string(lastFrame) +
                  " (frames must not go down)";
        if (!err.empty()) {
            // Events from the good lines before the error are dropped, so a caller can't run half
            // a script.
            script.events.clear();
            script.error = printable(name) + ":" + std::to_string(lineNo) + ": " + err;
            return script;
        }
        lastFrame = ev.frame;
        script.events.push_back(std::move(ev));
    }
    return script;
}

}  // namespace desktop
