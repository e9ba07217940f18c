// SPDX-License-Identifier: MIT
#pragma once
// Reads our scene files (format in Resources/README.md) into a node tree, creating custom classes through
// a loader library and binding members and selectors by name through the interfaces below.
#include <functional>
#include <map>
#include <string>

#include "engine/menu.h"
#include "engine/node.h"

namespace engine {

class SceneReader;

// The root offers itself for member binding: return true when `name` was bound to `node`.
class MemberBinder {
  public:
    virtual ~MemberBinder() = default;
    virtual bool onAssignMember(Ref* target, const std::string& memberName, Node* node) = 0;
};

// The root resolves menu selectors: return an empty function for a name it does not know.
class SelectorResolver {
  public:
    virtual ~SelectorResolver() = default;
    virtual MenuItem::Callback onResolveMenuSelector(Ref* target, const std::string& selectorName) = 0;
};

// Nodes made by a loader are told when the whole file has been read.
class NodeLoadedListener {
  public:
    virtual ~NodeLoadedListener() = default;
    virtual void onNodeLoaded(Node* node, SceneReader* reader) = 0;
};

class NodeLoaderLibrary {
  public:
    using Factory = std::function<Ptr<Node>()>;
    void registerNodeLoader(const std::string& className, Factory factory);
    void unregisterNodeLoader(const std::string& className);
    const Factory* find(const std::string& className) const;

  private:
    std::map<std::string, Factory> mFactories;
};

class SceneReader {
  public:
    explicit SceneReader(const NodeLoaderLibrary& library) : mLibrary(library) {}
    // The whole tree, or null with lastError() = "FILE:LINE: cause" (also logged once).
    Ptr<Node> readNodeGraphFromFile(const std::string& file);
    Ptr<Node> readNodeGraphFromString(const std::string& text, const std::string& nameForErrors);
    const std::string& lastError() const { return mError; }

  private:
    const NodeLoaderLibrary& mLibrary;
    std::string mError;
};

}  // namespace engine
