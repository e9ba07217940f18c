// SPDX-License-Identifier: MIT
#include "DesktopHost.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "engine/log.h"

namespace {

// The kind decides which entry point may serve a method: callStaticVoid refuses a Bool entry and
// callStaticBool a Void one, even when name and signature agree.
enum class Ret { Void, Bool };

struct MethodInfo {
    std::string signature;
    Ret ret;
};

// What the Java host offers: anything else is skipped, as a failed lookup would be on a device.
const std::map<std::pair<std::string, std::string>, MethodInfo>& knownMethods() {
    // Keyed by class and method name, so a name can hold one signature only; an overload would
    // need a different key. A new row makes a call accepted, but it has no effect beyond the log
    // (or answers false) until the matching callStatic function gets a branch for it.
    static const std::map<std::pair<std::string, std::string>, MethodInfo> table = {
        {{"AppUtils", "rateApp"}, {"()V", Ret::Void}},
        {{"AppUtils", "rateAppirater"}, {"()V", Ret::Void}},
        {{"AppUtils", "showApp"}, {"(Ljava/lang/String;)V", Ret::Void}},
        {{"AppUtils", "createWebView"}, {"(Ljava/lang/String;)V", Ret::Void}},
        {{"AppUtils", "createGameListWebView"}, {"(Ljava/lang/String;Z)V", Ret::Void}},
        {{"AppUtils", "hideMyGameList"}, {"()V", Ret::Void}},
        {{"AppUtils", "isCnUser"}, {"()Z", Ret::Bool}},
        {{"AppUtils", "networkStatus"}, {"()Z", Ret::Bool}},
        {{"MyScreenAdManager", "showScreenAd"}, {"()V", Ret::Void}},
        {{"MyBannerAdManager", "showBannerAd"}, {"(Z)V", Ret::Void}},
        {{"MyBannerAdManager", "hideBannerAd"}, {"()V", Ret::Void}},
        {{"MySocialManager", "sendShareReq"},
         {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Ret::Void}},
        {{"MyAnalytics", "startApp"}, {"()V", Ret::Void}},
        {{"MyAnalytics", "sendEvent"},
         {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", Ret::Void}},
        {{"gamecenter/GameCenter", "loginGameCenter"}, {"()V", Ret::Void}},
        {{"gamecenter/GameCenter", "isSignedIn"}, {"()Z", Ret::Bool}},
        {{"gamecenter/GameCenter", "signIn"}, {"()V", Ret::Void}},
        {{"gamecenter/GameCenter", "showLeaderboards"}, {"(Ljava/lang/String;)V", Ret::Void}},
        {{"gamecenter/GameCenter", "postScore"}, {"(Ljava/lang/String;I)V", Ret::Void}},
    };
    return table;
}

// Does the argument list fit the parameter part of a JNI signature ("(Ljava/lang/String;I)V")?
bool argsMatch(const std::string& signature, const std::vector<HostArg>& args) {
    // i starts past the '(' and n counts the arguments matched so far. For
    // "(Ljava/lang/String;I)V" with a string and an int, the 'L' step jumps to just after the ';',
    // the 'I' step moves on by one, and the ')' ends the loop with n at 2.
    size_t i = 1, n = 0;
    if (signature.empty() || signature[0] != '(') return false;
    while (i < signature.size() && signature[i] != ')') {
        if (n >= args.size()) return false;
        char t = signature[i];
        if (t == 'L') {
            size_t semi = signature.find(';', i);
            if (semi == std::string::npos || !std::holds_alternative<std::string>(args[n])) return false;
            i = semi + 1;
        } else if (t == 'I') {
            if (!std::holds_alternative<int>(args[n])) return false;
            ++i;
        } else if (t == 'Z') {
            if (!std::holds_alternative<bool>(args[n])) return false;
            ++i;
        } else {
            // Other JNI types, such as J, F or arrays, have no HostArg check here, so a signature
            // using one never matches.
            return false;
        }
        ++n;
    }
    // Too few arguments already failed inside the loop; this catches too many. "()V" with an empty
    // list passes as 0 == 0.
    return n == args.size();
}

// A missing index or an argument of another type gives an empty string, so callers need no check
// of their own.
std::string argString(const std::vector<HostArg>& args, size_t i) {
    if (i < args.size())
        if (auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

// Query values outside the URL's unreserved set are percent-encoded.
std::string percentEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes must be read as unsigned: a negative char would be invalid for isalnum and would index
    // outside hex. A space (0x20) becomes "%20", and a multi-byte UTF-8 character becomes one
    // escape for each byte.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// An origin such as "https://host" or "https://host:8080", without path, query or trailing slash.
bool isPlainOrigin(const std::string& s) {
    if (!isOpenableUrl(s)) return false;
    // The find cannot fail, because isOpenableUrl has already required a scheme followed by "://".
    size_t start = s.find("://") + 3;
    // Even a lone trailing slash is refused, since storePageUrl appends paths that begin with one.
    // '@' is refused too, so an origin cannot carry user information.
    return s.find_first_of("/?#@", start) == std::string::npos;
}

}  // namespace

// Call this before the config goes to DesktopHost, which keeps its own copy. An unset or empty
// variable leaves the field alone silently; a malformed one leaves it alone with a warning.
void DesktopHostConfig::applyEnvironment() {
    auto take = [](const char* var, std::string& field) {
        const char* v = std::getenv(var);
        if (!v || !*v) return;
        if (isPlainOrigin(v)) {
            field = v;
        } else {
            engine::logWarning(std::string(var) + ": '" + v + "' is not an http(s) origin; keeping " + field);
        }
    };
    take("ORBIT_SPRINT_STORE_HOST", storeHost);
    take("ORBIT_SPRINT_CN_STORE_HOST", cnStoreHost);
}

bool isOpenableUrl(const std::string& url) {
    // Scheme letters match in either case. substr simply returns less when the URL is shorter than
    // n, so short input fails the comparison without throwing.
    auto lower = [&](size_t n) {
        std::string p = url.substr(0, n);
        for (auto& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return p;
    };
    size_t hostStart;
    if (lower(8) == "https://") {
        hostStart = 8;
    } else if (lower(7) == "http://") {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url.find_first_of("/?#", hostStart) == hostStart) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return url.size() < 4096;
}

// Accepts dot-separated words that each begin with a letter, as in "com.example.game". A single
// word without a dot also passes, while "com..game" and "com.1up" do not.
bool isPackageName(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    bool wordStart = true;
    for (unsigned char c : name) {
        if (c == '.') {
            if (wordStart) return false;
            wordStart = true;
            continue;
        }
        if (wordStart && !std::isalpha(c)) return false;
        if (!std::isalnum(c) && c != '_') return false;
        wordStart = false;
    }
    // Still true here only after a final dot, so "com." is refused.
    return !wordStart;
}

// True means the launcher was started, not that a page appeared. The call blocks until the
// grandchild has either replaced itself with xdg-open or reported why it could not.
bool openInBrowser(const std::string& url) {
    if (!isOpenableUrl(url)) return false;
    // Everything the child needs is prepared before fork.
    std::string prog = "xdg-open";
    // No shell is involved, so characters such as '&' or ';' in the URL reach xdg-open unchanged
    // within a single argument.
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    int report[2];
    // Close-on-exec is what signals success: exec shuts the grandchild's write end. Without it,
    // the read below would wait for as long as the launcher kept the pipe open.
    if (pipe2(report, O_CLOEXEC) != 0) {
        engine::logWarning(std::string("cannot open ") + url + ": " + std::strerror(errno));
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        engine::logWarning(std::string("cannot open ") + url + ": " + std::strerror(errno));
        return false;
    }
    if (child == 0) {
        // The middle child exits at once so the browser is adopted by init and never left a zombie.
        setsid();
        // _exit, unlike exit, skips the atexit handlers and stdio buffers copied from the game,
        // which must not run or flush twice.
        if (fork() != 0) _exit(0);
        // The launcher's own complaints (no browser, no desktop) would fill the game's terminal; a launcher
        // that cannot start at all is still reported below, in one line.
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        execvp(argv[0], argv);
        int err = errno;
        ssize_t unused = write(report[1], &err, sizeof err);
        (void)unused;
        _exit(127);
    }
    // The parent has to drop its own write end first, or the read below would never see end of
    // file.
    close(report[1]);
    int status = 0;
    // Reaps the middle child, which exits right after its fork, so this wait is short. A signal
    // can interrupt it, hence the retry.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on a successful exec; otherwise the grandchild sends errno.
    int err = 0;
    ssize_t got;
    while ((got = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // A full int is the errno from a failed exec; zero bytes means the pipe closed because exec
    // succeeded.
    if (got == static_cast<ssize_t>(sizeof err)) {
        engine::logWarning("cannot open " + url + ": xdg-open: " + std::strerror(err));
        return false;
    }
    return true;
}

bool setClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::logWarning(std::string("cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

DesktopHost::DesktopHost(DesktopHostConfig config, desktop::HostLog* log, FrameSource frames)
    : mConfig(std::move(config)), mLog(log), mFrames(std::move(frames)) {
    // In headless mode both callbacks are left unset here, and open and share check for that
    // before calling them.
    if (!mConfig.headless) {
        mOpener = openInBrowser;
        mClipboard = setClipboardText;
    }
}

std::string DesktopHost::storePageUrl(const std::string& packageId) const {
    // An empty result marks a bad package name; callers must expect it.
    if (!isPackageName(packageId)) return {};
    if (mConfig.cnUser) return mConfig.cnStoreHost + "/o/simple.jsp?pkgname=" + percentEncode(packageId);
    return mConfig.storeHost + "/store/apps/details?id=" + percentEncode(packageId);
}

// The URL is checked before the headless test, so a bad link fails the same way with or without a
// desktop.
bool DesktopHost::open(const std::string& url) {
    if (!isOpenableUrl(url)) {
        engine::logWarning("not opening '" + url + "': only http and https pages open in the browser");
        return false;
    }
    if (mConfig.headless || !mOpener) return true;  // headless: the log line is the whole effect
    return mOpener(url);
}

// With no clipboard in use, the share counts as successful and goes straight to the callback.
// Otherwise text and link are copied as two lines, or the text alone when the link is empty.
void DesktopHost::share(const std::string& text, const std::string& link) {
    if (!mConfig.headless && mClipboard) {
        std::string clip = link.empty() ? text : text + "\n" + link;
        // A share that did not reach the clipboard must not unlock anything.
        if (!mClipboard(clip)) return;
    }
    if (mShareSuccess) mShareSuccess();
}

// The result says whether the call matched a known void method, not whether its effect worked: a
// browser that fails to start still yields true.
bool DesktopHost::callStaticVoid(const std::string& cls, const std::string& method,
                                 const std::string& signature, const std::vector<HostArg>& args) {
    // Logging comes before the lookup, so skipped calls are recorded as well. Without a frame
    // source the frame is written as 0.
    if (mLog) mLog->write(mFrames ? mFrames() : 0, cls, method, args);
    auto it = knownMethods().find({cls, method});
    // The end() test must stay first, as the later ones dereference the iterator.
    if (it == knownMethods().end() || it->second.signature != signature || it->second.ret != Ret::Void ||
        !argsMatch(signature, args)) {
        engine::logWarning("host call skipped: no void method " + cls + "." + method + signature);
        return false;
    }
    if (cls == "AppUtils") {
        if (method == "rateApp") {
            // An invalid configured package gives an empty URL, which open refuses with its own
            // warning.
            open(storePageUrl(mConfig.packageId));
        } else if (method == "showApp") {
            std::string url = storePageUrl(argString(args, 0));
            if (url.empty()) {
                engine::logWarning("showApp: '" + argString(args, 0) + "' is not a package name");
            } else {
                open(url);
            }
        }
        // rateAppirater, the web views and the game list are the host's own prompts and house ads: a
        // desktop shows none of them.
    } else if (cls == "MySocialManager") {
        // The method is not tested because sendShareReq is the sole entry for this class; another
        // void row for it would also end up sharing. The third string is ignored.
        share(argString(args, 0), argString(args, 1));
    } else if (cls == "gamecenter/GameCenter" && (method == "signIn" || method == "showLeaderboards")) {
        // Never signed in, so the button asks to sign in: the local board answers instead.
        if (mLeaderboard) {
            mLeaderboard();
        } else {
            engine::logInfo("online leaderboards are not available on the desktop");
        }
    }
    // Ads are absent; analytics and scores stay in the host log.
    return true;
}

bool DesktopHost::callStaticBool(const std::string& cls, const std::string& method,
                                 const std::string& signature, const std::vector<HostArg>& args,
                                 bool* result) {
    // Set before any check, so a refused call still leaves a defined false. The return value tells
    // whether the method exists, and the answer itself travels through result, which may be null.
    if (result) *result = false;
    if (mLog) mLog->write(mFrames ? mFrames() : 0, cls, method, args);
    auto it = knownMethods().find({cls, method});
    if (it == knownMethods().end() || it->second.signature != signature || it->second.ret != Ret::Bool ||
        !argsMatch(signature, args)) {
        engine::logWarning("host call skipped: no boolean method " + cls + "." + method + signature);
        return false;
    }
    bool answer = false;
    // The name alone is enough, since the lookup has already fixed the class.
    if (method == "isCnUser") {
        answer = mConfig.cnUser;
    } else if (method == "networkStatus") {
        // This reflects the configured setting; the network itself is not probed.
        answer = !mConfig.offline;
    }
    // isSignedIn: the desktop has no leaderboard account.
    if (result) *result = answer;
    return true;
}
