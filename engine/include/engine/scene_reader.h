// SPDX-License-Identifier: MIT
#pragma once
// Reads our scene files (format in Resources/README.md) into a node tree, creating custom classes through
// a loader library and binding members and selectors by name through the interfaces below.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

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

// One named member of a root and the typed field it fills: a node of another type is not bound.
class MemberSlot {
  public:
    template <class T>
    MemberSlot(const char* name, Ptr<T>& member) : mName(name), mMember(&member), mBind(&bindAs<T>) {}
    const char* name() const { return mName; }
    bool bind(Node* node) const { return mBind(mMember, node); }

  private:
    template <class T>
    static bool bindAs(void* member, Node* node) {
        auto* typed = dynamic_cast<T*>(node);
        if (!typed) return false;
        *static_cast<Ptr<T>*>(member) = typed;
        return true;
    }
    const char* mName;
    void* mMember;
    bool (*mBind)(void*, Node*);
};

// A root's whole binding in one table: true when `name` is in it and `node` has the member's type.
bool bindMember(const std::string& name, Node* node, std::initializer_list<MemberSlot> slots);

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

// A root's selectors in one table of handlers without arguments; an empty function for any other name.
template <class T>
struct SelectorSlot {
    const char* name;
    void (T::*handler)();
};

template <class T>
MenuItem::Callback resolveSelector(const std::string& name, T* target,
                                   std::initializer_list<SelectorSlot<T>> slots) {
    for (const SelectorSlot<T>& slot : slots) {
        if (name != slot.name) continue;
        void (T::*handler)() = slot.handler;
        return [target, handler](Ref*) { (target->*handler)(); };
    }
    return {};
}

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
    // Quiet: the error and the warnings of the last read are kept (lastError(), warnings()) instead of
    // logged, for a caller with a fallback that says in its own line what it did.
    void setQuiet(bool quiet) { mQuiet = quiet; }
    const std::vector<std::string>& warnings() const { return mWarnings; }

  private:
    void warn(const std::string& message);

    const NodeLoaderLibrary& mLibrary;
    std::string mError;
    std::vector<std::string> mWarnings;
    bool mQuiet = false;
};

}  // namespace engine
