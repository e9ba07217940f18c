// SPDX-License-Identifier: MIT
#pragma once
// The list of what a content root holds, written by the content generator beside the content
// ("content.manifest"): the search paths, the sprite sheets and the physics outline files. Every part of
// the game that loads content reads this one list.
//
//   # comment
//   search ui/pics
//   sheet elements_1        (elements_1.png and elements_1.plist)
//   shapes linesphysics     (linesphysics.plist)
#include <string>
#include <vector>

namespace engine {

struct ContentManifest {
    std::vector<std::string> searchPaths;
    std::vector<std::string> sheets;
    std::vector<std::string> shapeFiles;
};

// Parses manifest text; false, with a one-line reason naming the line, when a line is malformed.
bool parseContentManifest(const std::string& text, ContentManifest* out, std::string* error);
// The manifest of the current resource root, read once per root. Empty when it cannot be read (logged
// once, naming the file and the cause).
const ContentManifest& contentManifest();
// Adds the manifest's search paths that are not present yet. False when the manifest could not be read.
bool addManifestSearchPaths();
// Adds the search paths and starts reading the sheets' pictures on a few threads, for a program to call
// before its slow start-up steps (a window, a GL context); preloadManifestTextures then takes them.
void prefetchManifestTextures();
// Loads every sheet's texture in the 16-bit format the element pictures use.
void preloadManifestTextures();
// Loads the outline files, then the sheets' frame lists (a missing file is logged by its loader).
void loadManifestFramesAndShapes();

}  // namespace engine
