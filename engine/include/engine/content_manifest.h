// SPDX-License-Identifier: MIT
#pragma once
// The list of what a content root holds, written by the content generator beside the content
// ("content.manifest"): the search paths, the sprite sheets, the physics outline files, and every file
// the game loads with its size and CRC-32 (zlib's). Every part of the game that loads content reads this
// one list.
//
//   # comment
//   search ui/pics
//   sheet elements_1        (elements_1.png and elements_1.plist)
//   shapes linesphysics     (linesphysics.plist)
//   file ui/pics/bt_retry.png 1234 89abcdef   (root-relative path, bytes, CRC-32 in hex)
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ContentFile {
    std::string name;  // relative to the content root
    uint64_t size = 0;
    uint32_t crc32 = 0;
};

struct ContentManifest {
    std::vector<std::string> searchPaths;
    std::vector<std::string> sheets;
    std::vector<std::string> shapeFiles;
    std::vector<ContentFile> files;
};

// Parses manifest text; false, with a one-line reason naming the line, when a line is malformed.
bool parseContentManifest(const std::string& text, ContentManifest* out, std::string* error);
// The manifest of the current resource root, read once per root. Empty when it cannot be read (logged
// once, naming the file and the cause).
const ContentManifest& contentManifest();
// Checks every file the manifest lists against its size and checksum, and that the sheets and outline
// files are among them. False, with one line logged, when the manifest cannot be read (its own line) or a
// file is missing or damaged (both get the same line, naming the file).
bool verifyContentFiles();
// The same check over `manifest` under `root`, without logging or caching; "" when every file is whole.
std::string checkContentFiles(const std::string& root, const ContentManifest& manifest);
// CRC-32 of the file at `path` read through the platform's file layer; false when it cannot be read.
bool fileSizeAndCrc32(const std::string& path, uint64_t* size, uint32_t* crc);
// Adds the manifest's search paths that are not present yet. False when the manifest could not be read.
bool addManifestSearchPaths();
// Adds the search paths, starts the content check (verifyContentFiles takes its answer) and the reading
// of the sheets' pictures on other threads, for a program to call before its slow start-up steps (a
// window, a GL context); preloadManifestTextures then takes the pictures.
void prefetchManifestTextures();
// Loads every sheet's texture in the 16-bit format the element pictures use.
void preloadManifestTextures();
// Loads the outline files, then the sheets' frame lists (a missing file is logged by its loader).
void loadManifestFramesAndShapes();

}  // namespace engine
