// SPDX-License-Identifier: MIT
#include "engine/file_utils.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Finds content files by name and reads them whole, and chooses the folder the game may write to.
// A relative name is tried in each search path in order and then in the resource root, and the
// first file that exists wins; getFileData passes the path found to readFile. An empty root leaves
// names relative, which lets SDL open them from packed content. The writable folder is the one set
// by the caller, else one derived from the environment at each call.
std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

// Compares whole path segments, so a/../b is caught while a..b passes.
bool hasParentSegment(const std::string& name) {
    for (const auto& part : fs::path(name))
        if (part == "..") return true;
    return false;
}

// Packed content has no folders to ask, so a relative name is there when SDL can open it.
bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    if (p.is_relative()) {
        if (fs::is_directory(p, ec)) return false;  // opens on a desktop, never as content
        SDL_RWops* rw = SDL_RWFromFile(p.c_str(), "rb");
        if (rw) SDL_RWclose(rw);
        return rw != nullptr;
    }
    return fs::is_regular_file(p, ec);
}

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return (fs::path(a) / b).lexically_normal().string();
}

bool makeDirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories can report an error although the folder is there, so that is asked before
    // giving up.
    if (ec && !fs::is_directory(dir)) {
        logWarning("cannot create folder " + dir + ": " + ec.message());
        return false;
    }
    return true;
}

// Warn once per name so a mode that asks every frame does not flood the log.
void warnOnce(const std::string& message) {
    static std::mutex m;
    static std::set<std::string> seen;
    std::lock_guard<std::mutex> lock(m);
    if (seen.insert(message).second) logWarning(message);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance = [] {
        FileUtils f;
        std::string dir = executableDir();
        // A program in /opt/game starts with the root /opt/game/Resources; when its folder is
        // unknown the root stays empty.
        if (!dir.empty()) f.mRoot = dir + "/Resources";
        return f;
    }();
    return instance;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    // Full paths handed out must stay valid when they come back in, so the root is made absolute.
    if (dir.empty()) {
        // An empty root is a setting of its own that keeps names relative, so it must not be made
        // absolute.
        mRoot.clear();
        return;
    }
    std::error_code ec;
    auto absolute = std::filesystem::absolute(dir, ec);
    mRoot = ec ? dir : absolute.lexically_normal().string();
    while (mRoot.size() > 1 && mRoot.back() == '/') mRoot.pop_back();
}

void FileUtils::addSearchPath(const std::string& path) {
    for (auto& p : mSearchPaths)
        if (p == path) return;
    mSearchPaths.push_back(path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    mSearchPaths = paths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    // Content names never climb out of the content root.
    if (hasParentSegment(name)) {
        warnOnce("refusing content name with '..': " + name);
        return {};
    }
    for (const auto& sp : mSearchPaths) {
        // A search path with a leading slash is used as it is; others hang below the root. With
        // root /g and search path hd, a.png is tried as /g/hd/a.png and, when no search path has
        // it, as /g/a.png.
        std::string dir = (!sp.empty() && sp.front() == '/') ? sp : join(mRoot, sp);
        std::string candidate = join(dir, name);
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = join(mRoot, name);
    return isRegularFile(candidate) ? candidate : std::string();
}

std::optional<std::string> FileUtils::getFileData(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        logWarning(name + ": file not found");
        return std::nullopt;
    }
    std::string error;
    auto data = readFile(path, &error);
    if (!data) logWarning(path + ": " + error);
    return data;
}

std::optional<std::string> FileUtils::readFile(const std::string& path, std::string* error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        *error = std::string("cannot open file: ") + SDL_GetError();
        return std::nullopt;
    }
    std::string out;
    char buf[65536];
    size_t n = 0;
    while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) out.append(buf, n);
    // A short read is the end or an error; SDL sets no flag for either, so a size that was known must match.
    const Sint64 size = SDL_RWsize(rw);
    SDL_RWclose(rw);
    // A negative size means SDL does not know it, and the check is skipped. If a file of 70000
    // bytes stops after the first 65536, the sizes differ and the partial text is dropped.
    if (size >= 0 && Sint64(out.size()) != size) {
        *error = "read error";
        return std::nullopt;
    }
    return out;
}

std::string FileUtils::getWritablePath() const {
    if (!mWritable.empty()) return mWritable;
    std::string dir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Relative values are passed over, since the folder would then depend on where the game was
    // started.
    if (xdg && xdg[0] == '/') {
        dir = std::string(xdg) + "/orbit-sprint";
    } else if (home && home[0] == '/') {
        dir = std::string(home) + "/.local/share/orbit-sprint";
    } else {
        // The user id keeps users of one machine apart in the shared temporary folder.
        dir = fs::temp_directory_path().string() + "/orbit-sprint-" + std::to_string(getuid());
        warnOnce("neither XDG_DATA_HOME nor HOME is set; keeping data in " + dir);
    }
    makeDirs(dir);
    return dir;
}

bool FileUtils::usePrefPath(const std::string& org, const std::string& app) {
    char* pref = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!pref) {
        logWarning(std::string("no preferences folder for the app: ") + SDL_GetError());
        return false;
    }
    // The folder is copied into mWritable, so SDL's string can be freed right after.
    setWritablePath(pref);
    SDL_free(pref);
    return true;
}

// An empty dir clears the choice, and getWritablePath goes back to the environment.
void FileUtils::setWritablePath(const std::string& dir) {
    mWritable = dir;
    while (mWritable.size() > 1 && mWritable.back() == '/') mWritable.pop_back();
    if (!mWritable.empty()) makeDirs(mWritable);
}

}  // namespace engine
