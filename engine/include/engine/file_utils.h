// SPDX-License-Identifier: MIT
#pragma once
// Finds content files through ordered search paths under a content root.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils& getInstance();

    // Default: "Resources" next to the executable. An empty root names the app's packed content (a phone's
    // APK assets), which SDL's file layer reads by relative name.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return mRoot; }
    // Search paths are relative to the root (or absolute); the root itself is always tried last.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return mSearchPaths; }

    // Full path of an existing file, or "" when no search path has it. Absolute names are checked as is.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // Whole file; nullopt (and one log line naming the file) when not found or unreadable.
    std::optional<std::string> getFileData(const std::string& name) const;
    // A whole file by its full path through SDL's file layer; nullopt with `*error` set to the cause.
    static std::optional<std::string> readFile(const std::string& path, std::string* error);

    // The user's writable data folder ($XDG_DATA_HOME/orbit-sprint or ~/.local/share/orbit-sprint).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);  // created when missing
    // Makes SDL's preferences folder for the app the writable path (a phone's internal storage); false
    // (and one log line) when SDL has none, leaving the writable path as it was.
    bool usePrefPath(const std::string& org, const std::string& app);

  private:
    std::string mRoot = "Resources";
    std::vector<std::string> mSearchPaths;
    std::string mWritable;
};

}  // namespace engine
