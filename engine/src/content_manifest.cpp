// SPDX-License-Identifier: MIT
#include "engine/content_manifest.h"

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/shape_cache.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

namespace {
// Reads a content root's list of files, search folders, sheets and outline files, and checks the
// listed files against their recorded size and CRC-32. The parsed list is cached per root, and the
// steps that check, prefetch or load content take it from that cache. prefetchManifestTextures
// adds the search paths and starts the file check on a thread while pictures are prefetched.
// verifyContentFiles then waits for that answer, or runs the check itself when none is pending for
// the current root. The thread works on its own copy of root and list, held in gPendingCheck.
constexpr const char* kManifestFile = "content.manifest";

bool safeName(const std::string& name) {
    // A content name stays inside the root: no absolute paths, no way up.
    return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
}
}  // namespace

namespace {
// Decimal digits only: no sign, no spaces, no more than a content file can be.
bool parseSize(const std::string& text, uint64_t* out) {
    // Twelve digits reach 999999999999, far below what 64 bits hold, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 12) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + uint64_t(c - '0');
    }
    *out = value;
    return true;
}

// Takes exactly eight hex digits in either case, so leading zeros must be written out and 32 bits
// are filled without loss. Each digit shifts the value up by four bits: "0000001f" gives 1, then 1
// << 4 | 15 = 31.
bool parseCrc(const std::string& text, uint32_t* out) {
    if (text.size() != 8) return false;
    uint32_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value << 4 | uint32_t(digit);
    }
    *out = value;
    return true;
}
}  // namespace

// Fills a local manifest and moves it to *out after the last line has passed, so a failed parse
// leaves *out as it was. Words are split at whitespace, which means a name cannot hold a space.
// The first bad line ends the parse.
bool parseContentManifest(const std::string& text, ContentManifest* out, std::string* error) {
    ContentManifest manifest;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string kind, name, extra;
        if (!(words >> kind)) continue;
        const auto fail = [&](const std::string& why) {
            if (error) *error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (kind == "file") {
            ContentFile file;
            std::string size, crc;
            if (!(words >> file.name >> size >> crc) || (words >> extra) || !parseSize(size, &file.size) ||
                !parseCrc(crc, &file.crc32))
                return fail("expected 'file NAME BYTES CRC32' (decimal bytes, 8 hex digits)");
            if (!safeName(file.name)) return fail("'" + file.name + "' leaves the content root");
            manifest.files.push_back(std::move(file));
            continue;
        }
        if (!(words >> name) || (words >> extra)) return fail("expected '" + kind + " NAME'");
        if (!safeName(name)) return fail("'" + name + "' leaves the content root");
        if (kind == "search")
            manifest.searchPaths.push_back(name);
        else if (kind == "sheet")
            manifest.sheets.push_back(name);
        else if (kind == "shapes")
            manifest.shapeFiles.push_back(name);
        else
            return fail("unknown entry '" + kind + "'");
    }
    *out = std::move(manifest);
    return true;
}

// Parses the list at the first call for each root and returns a reference into the map, which
// stays valid as more roots are added, since std::map does not move its entries. A failed read or
// parse is stored as an empty manifest, so it is logged once per root and not tried again in this
// run. The map has no lock.
const ContentManifest& contentManifest() {
    static std::map<std::string, ContentManifest> byRoot;
    const std::string root = FileUtils::getInstance().getResourceRoot();
    auto it = byRoot.find(root);
    if (it != byRoot.end()) return it->second;
    ContentManifest manifest;
    const std::string path = root.empty() ? std::string(kManifestFile) : root + "/" + kManifestFile;
    std::string error;
    auto text = FileUtils::readFile(path, &error);
    if (!text) {
        logError(path + ": cannot be read; the content root holds no generated content");
    } else {
        if (!parseContentManifest(*text, &manifest, &error)) {
            logError(path + ": " + error);
            manifest = ContentManifest();
        }
    }
    return byRoot.emplace(root, std::move(manifest)).first->second;
}

// Reads in blocks of 64 KiB, so a large file need not fit in memory. A read error ends the loop
// just as the end of the file does; the bytes lost then show up as a size that differs from the
// recorded one.
bool fileSizeAndCrc32(const std::string& path, uint64_t* size, uint32_t* crc) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    uLong sum = crc32_z(0, nullptr, 0);
    uint64_t total = 0;
    std::vector<unsigned char> block(size_t(1) << 16);
    for (;;) {
        const size_t got = SDL_RWread(rw, block.data(), 1, block.size());
        if (got == 0) break;
        sum = crc32_z(sum, block.data(), got);
        total += got;
    }
    SDL_RWclose(rw);
    *size = total;
    *crc = uint32_t(sum);
    return true;
}

namespace {
std::string underRoot(const std::string& root, const std::string& name) {
    return root.empty() ? name : root + "/" + name;
}

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::string checkContentFiles(const std::string& root, const ContentManifest& manifest) {
    // A sheet or outline file the list does not cover could be damaged unseen.
    std::vector<std::string> needed;
    for (const std::string& sheet : manifest.sheets) {
        needed.push_back(sheet + ".png");
        needed.push_back(sheet + ".plist");
    }
    for (const std::string& shapes : manifest.shapeFiles) needed.push_back(shapes + ".plist");
    for (const std::string& name : needed) {
        // Names are compared without their folder, as the listed file may lie in a search folder:
        // hd/ui.png in the list covers the ui.png that sheet ui needs.
        const bool listed = std::any_of(manifest.files.begin(), manifest.files.end(),
                                        [&](const ContentFile& f) { return baseName(f.name) == name; });
        if (!listed)
            return underRoot(root, kManifestFile) + ": no size and checksum for " + name +
                   "; the content must be generated again";
    }
    if (manifest.files.empty()) return underRoot(root, kManifestFile) + ": lists no content files";
    std::string first;
    int bad = 0;
    for (const ContentFile& file : manifest.files) {
        uint64_t size = 0;
        uint32_t crc = 0;
        const std::string path = underRoot(root, file.name);
        if (fileSizeAndCrc32(path, &size, &crc) && size == file.size && crc == file.crc32) continue;
        if (bad++ == 0) first = path;
    }
    if (bad == 0) return "";
    // Missing and damaged read alike: either way the file must be installed again.
    std::string line = first + ": missing or damaged content file";
    if (bad > 1) line += " (and " + std::to_string(bad - 1) + " more)";
    return line + "; install the game's content again";
}

namespace {
// The check a prefetch started on a thread of its own, for the root it was started on. An SDL thread: SDL
// frees what its error text takes on threads it made, and a missing file sets that text.
struct PendingCheck {
    // The thread reads root and manifest and writes problem, so none of them may be touched from
    // outside until it has been joined.
    std::string root;
    ContentManifest manifest;
    std::string problem;
    SDL_Thread* thread = nullptr;

    static int run(void* self) {
        auto* check = static_cast<PendingCheck*>(self);
        check->problem = checkContentFiles(check->root, check->manifest);
        return 0;
    }
    // The answer, once the thread has given it; false when no check was started for `forRoot`.
    bool take(const std::string& forRoot, std::string* answer) {
        // A null thread means that nothing was started, that the start failed, or that the answer
        // was already taken.
        if (!thread) return false;
        SDL_WaitThread(thread, nullptr);
        thread = nullptr;
        // The join comes before the roots are compared, so an answer for another root is dropped
        // and the object is free for a new check.
        if (root != forRoot) return false;
        *answer = std::move(problem);
        return true;
    }
    // A thread still running at exit uses the members of this object, so it is waited for before
    // they are destroyed.
    ~PendingCheck() {
        if (thread) SDL_WaitThread(thread, nullptr);
    }
};
PendingCheck gPendingCheck;
}  // namespace

bool verifyContentFiles() {
    const ContentManifest& manifest = contentManifest();
    if (manifest.searchPaths.empty()) return false;  // an unreadable manifest has said so itself
    const std::string root = FileUtils::getInstance().getResourceRoot();
    std::string problem;
    // An answer can be taken once; a second call finds none pending and reads the files again on
    // the caller's thread.
    if (!gPendingCheck.take(root, &problem)) problem = checkContentFiles(root, manifest);
    if (!problem.empty()) logError(problem);
    return problem.empty();
}

bool addManifestSearchPaths() {
    const ContentManifest& manifest = contentManifest();
    // An empty search list stands for a manifest that could not be used, so a valid one needs at
    // least one search entry.
    if (manifest.searchPaths.empty()) return false;
    auto& files = FileUtils::getInstance();
    for (const std::string& path : manifest.searchPaths) {
        const auto& present = files.getSearchPaths();
        // A second launch in the same process (tests) must not stack the paths again.
        if (std::find(present.begin(), present.end(), path) == present.end()) files.addSearchPath(path);
    }
    return true;
}

namespace {
// One constant for prefetch and preload, so both ask for the sheet pictures in the same format.
constexpr PixelFormat kSheetFormat = PixelFormat::RGBA4444;

std::vector<std::string> sheetPictures() {
    std::vector<std::string> files;
    for (const std::string& sheet : contentManifest().sheets) files.push_back(sheet + ".png");
    return files;
}
}  // namespace

void prefetchManifestTextures() {
    if (!addManifestSearchPaths()) return;
    // The check reads every file (most of it the large fallback font): it runs beside the window's start.
    const std::string root = FileUtils::getInstance().getResourceRoot();
    std::string unused;
    // Joins a thread left from an earlier call before its root and manifest are overwritten below;
    // its answer is thrown away.
    gPendingCheck.take(root, &unused);
    gPendingCheck.root = root;
    gPendingCheck.manifest = contentManifest();
    // The fields above must be set first, as the thread reads them at once. If SDL cannot create
    // it, the pointer stays null and verifyContentFiles does the check itself.
    gPendingCheck.thread = SDL_CreateThread(&PendingCheck::run, "content check", &gPendingCheck);
    TextureCache::getInstance().prefetchImages(sheetPictures(), kSheetFormat);
}

void preloadManifestTextures() {
    // The default format is shared state, so it is set for the sheets alone and goes to RGBA8888
    // right after the load, whatever it was before.
    Texture2D::setDefaultAlphaPixelFormat(kSheetFormat);
    TextureCache::getInstance().addImages(sheetPictures());
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
}

void loadManifestFramesAndShapes() {
    const ContentManifest& manifest = contentManifest();
    for (const std::string& shapes : manifest.shapeFiles)
        ShapeCache::getInstance().addShapesWithFile(shapes + ".plist");
    for (const std::string& sheet : manifest.sheets)
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet + ".plist");
}

}  // namespace engine
