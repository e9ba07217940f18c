// SPDX-License-Identifier: MIT
#include "cli/HostLog.h"

#include <cerrno>
#include <cstring>

#include "cli/CommandLine.h"

namespace desktop {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t utf8SequenceLength(const std::string& s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    // The lead byte's high bits give the length: 0xE4 & 0xF0 is 0xE0, so three bytes. A stray
    // continuation byte (0x80 to 0xBF) matches no pattern and gives 0.
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // This bound must be checked before the loop below reads the following bytes; a sequence cut
    // off by the end of the string counts as invalid.
    if (len == 0 || i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Lead bytes 0xC0 and 0xC1 could only encode values below 0x80, which fit in one byte.
    if (len == 2 && c < 0xC2) return 0;                                       // overlong
    if (len == 3 && c == 0xE0 && b(i + 1) < 0xA0) return 0;                   // overlong
    if (len == 3 && c == 0xED && b(i + 1) >= 0xA0) return 0;                  // surrogate
    if (len == 4 && c == 0xF0 && b(i + 1) < 0x90) return 0;                   // overlong
    if (len == 4 && (c > 0xF4 || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;  // beyond U+10FFFF
    return len;
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = utf8SequenceLength(text, i);
        if (len == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (len > 1) {
            // A valid multi-byte sequence is copied unescaped, since JSON text may hold UTF-8
            // directly.
            out.append(text, i, len);
            i += len;
            continue;
        }
        // Only single-byte sequences get here, so c is below 0x80.
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // JSON forbids raw control characters below 0x20 in a string; 0x7F is escaped
                // along with them. The escape is six characters, so it fits buf with its
                // terminator.
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    return out + "\"";
}

std::string hostLogLine(uint64_t frame, const std::string& cls, const std::string& method,
                        const std::vector<LogArg>& args) {
    std::string line = "{\"frame\":" + std::to_string(frame) + ",\"class\":" + jsonString(cls) +
                       ",\"method\":" + jsonString(method) + ",\"args\":[";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) line += ",";
        if (auto* s = std::get_if<std::string>(&args[i])) {
            line += jsonString(*s);
        } else if (auto* n = std::get_if<int>(&args[i])) {
            line += std::to_string(*n);
        } else {
            // LogArg has three alternatives and two are ruled out above, so this get can only find
            // a bool.
            line += std::get<bool>(args[i]) ? "true" : "false";
        }
    }
    return line + "]}";
}

HostLog::~HostLog() {
    // A failure noted here goes unreported; call close(&error) first to learn of it.
    close();
}

bool HostLog::open(const std::string& path, std::string* error) {
    // An earlier log is finished before its path and failure are replaced, so one HostLog can be
    // opened again.
    close();
    mPath = path;
    mFailure.clear();
    mFile = std::fopen(path.c_str(), "we");  // close-on-exec: browsers we start must not inherit it
    // A failed open is told only through the result and `*error`; mFailure stays empty and write()
    // then does nothing.
    if (!mFile && error) *error = "cannot write host log " + printable(path) + ": " + std::strerror(errno);
    return mFile != nullptr;
}

void HostLog::write(uint64_t frame, const std::string& cls, const std::string& method,
                    const std::vector<LogArg>& args) {
    if (!mFile) return;
    std::string line = hostLogLine(frame, cls, method, args) + "\n";
    // Cleared so that a stale errno is not taken for the reason; if it is still 0, noteFailure
    // reports EIO.
    errno = 0;
    // fwrite may only fill the buffer, so an error such as a full disk can first show in the
    // flush.
    if (std::fwrite(line.data(), 1, line.size(), mFile) != line.size() || std::fflush(mFile) != 0)
        noteFailure(errno);
}

void HostLog::noteFailure(int err) {
    // The first reason is the one worth telling; a full disk stays full.
    if (mFailure.empty())
        mFailure = "cannot write host log " + printable(mPath) + ": " + std::strerror(err ? err : EIO);
}

bool HostLog::close(std::string* error) {
    if (mFile) {
        errno = 0;
        // Buffered data can still fail here. The stream is gone even when fclose fails, so mFile
        // is cleared either way and a second close() does not touch it.
        if (std::fclose(mFile) != 0) noteFailure(errno);
    }
    mFile = nullptr;
    // Set on success too, to an empty string; the failure is remembered until the next open().
    if (error) *error = mFailure;
    return mFailure.empty();
}

}  // namespace desktop
