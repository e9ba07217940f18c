// SPDX-License-Identifier: MIT
#pragma once
// The host application on a desktop: store and rating pages open in the browser, sharing copies to the
// clipboard, ads are absent, analytics stay local and the leaderboards
// show the best scores kept on this computer. Every call goes to the host log.
#include <cstdint>
#include <functional>
#include <string>

#include "base/HostBridge.h"
#include "cli/HostLog.h"

struct DesktopHostConfig {
    bool headless = false;  // opens nothing, leaves the clipboard alone: it only logs
    bool cnUser = false;
    bool offline = false;
    // Store pages of a package: the Chinese market for Chinese users, the Android store for the others.
    std::string storeHost = "https://play.google.com";
    std::string cnStoreHost = "https://a.app.qq.com";
    std::string packageId = "com.qmv.games.pathglint";

    // Hosts may be replaced through ORBIT_SPRINT_STORE_HOST and ORBIT_SPRINT_CN_STORE_HOST; a value that
    // is not a plain http(s) origin is refused with a warning.
    void applyEnvironment();
};

class DesktopHost : public HostBridge {
  public:
    using Opener = std::function<bool(const std::string& url)>;
    using Clipboard = std::function<bool(const std::string& text)>;
    using FrameSource = std::function<uint64_t()>;

    // `log` may be null (no --host-log); `frames` tells the frame number written with each call.
    DesktopHost(DesktopHostConfig config, desktop::HostLog* log, FrameSource frames);

    // Replace how pages open and text reaches the clipboard (tests). Never used by a headless host.
    void setOpener(Opener o) { mOpener = std::move(o); }
    void setClipboard(Clipboard c) { mClipboard = std::move(c); }
    // What a completed share reports back (the game's share-success callback).
    void setShareSuccessHandler(std::function<void()> h) { mShareSuccess = std::move(h); }
    // What the leaderboard button shows instead of an online board (the local best scores).
    void setLeaderboardHandler(std::function<void()> h) { mLeaderboard = std::move(h); }

    bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args) override;
    bool callStaticBool(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args, bool* result) override;

    // Store page of an Android package for this user; empty when the package name is not one.
    std::string storePageUrl(const std::string& packageId) const;
    const DesktopHostConfig& config() const { return mConfig; }

  private:
    bool open(const std::string& url);
    void share(const std::string& text, const std::string& link);

    DesktopHostConfig mConfig;
    desktop::HostLog* mLog;
    FrameSource mFrames;
    Opener mOpener;
    Clipboard mClipboard;
    std::function<void()> mShareSuccess;
    std::function<void()> mLeaderboard;
};

// http or https, a host, no spaces or control characters: what we hand to the browser.
bool isOpenableUrl(const std::string& url);
// Android package names: dot-separated words of letters, digits and underscores.
bool isPackageName(const std::string& name);
// Starts `xdg-open URL` detached, arguments passed as argv (no shell). False when it could not start.
bool openInBrowser(const std::string& url);
// SDL clipboard (needs the video subsystem).
bool setClipboardText(const std::string& text);
