// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes given to the scene-file reader give a tree or one error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/scene_reader.h"

namespace {

// Hands each input to a new scene reader as a whole document and traps unless exactly one of a
// node and an error message comes back. Input can name three classes: "R", a root that also
// accepts members, selectors and load notices; "N", a plain node; and "Null", whose loader yields
// no node at all. The library, the silent log sink and the design resolution are set up once and
// then shared by later inputs in the process.
class FuzzRoot : public engine::Layer,
                 public engine::MemberBinder,
                 public engine::SelectorResolver,
                 public engine::NodeLoadedListener {
  public:
    static engine::Ptr<engine::Node> make() {
        engine::Ptr<FuzzRoot> r(new FuzzRoot());
        r->init();
        return engine::Ptr<engine::Node>(r.get());
    }
    bool onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) override {
        if (name != "mKeep") return false;
        // Not an owning pointer, and a repeated mKeep replaces the earlier node, so it must not be
        // followed once the tree is gone.
        mKept = node;
        return true;
    }
    engine::MenuItem::Callback onResolveMenuSelector(engine::Ref*, const std::string& name) override {
        if (name != "go") return {};
        // The callback holds a bare this, so it may run only while this root is alive.
        return [this](engine::Ref*) { ++mGo; };
    }
    void onNodeLoaded(engine::Node*, engine::SceneReader*) override { ++mLoaded; }
    engine::Node* mKept = nullptr;
    int mGo = 0, mLoaded = 0;
};

const engine::NodeLoaderLibrary& library() {
    static engine::NodeLoaderLibrary lib = [] {
        engine::NodeLoaderLibrary l;
        l.registerNodeLoader("R", FuzzRoot::make);
        l.registerNodeLoader("N", [] { return engine::Node::create(); });
        l.registerNodeLoader("Null", [] { return engine::Ptr<engine::Node>(); });
        return l;
    }();
    return lib;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        engine::Director::getInstance().setDesignResolutionSize(640, 1136,
                                                                engine::ResolutionPolicy::FixedHeight);
        return true;
    }();
    (void)quiet;
    engine::SceneReader reader(library());
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Ptr<engine::Node> node = reader.readNodeGraphFromString(text, "fuzz.ccbi");
    // Exactly one of the two outcomes.
    if (node.get() == nullptr && reader.lastError().empty()) __builtin_trap();
    // Catches half a success: a tree handed back although an error was recorded.
    if (node.get() != nullptr && !reader.lastError().empty()) __builtin_trap();
    return 0;
}
