// SPDX-License-Identifier: MIT
#pragma once
// What every dialog shares: at most one instance of its class on screen, named by the class with its
// showing flag; showing it (laid out by its scene file or built in code); hiding it; and claiming every
// touch, so that nothing below a dialog reacts while it is open.
#include <initializer_list>
#include <string>

#include "dialogs/DialogSupport.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/scene_reader.h"

namespace dialogs {

template <class Derived, class Base = engine::Layer>
class ModalDialog : public Base {
  public:
    static inline Derived* sInstance = nullptr;
    static inline bool sIsShowing = false;

    static engine::Ptr<Derived> create() {
        engine::Ptr<Derived> dialog(new Derived());
        if (!dialog->init()) return nullptr;
        return dialog;
    }

    static void hide() { close(sInstance); }

    bool touchBegan(engine::Touch*) override { return true; }

  protected:
    ModalDialog() = default;

    // No class-level pointer may outlive the dialog it names.
    ~ModalDialog() override {
        if (sInstance != this) return;
        sInstance = nullptr;
        sIsShowing = false;
    }

    // Makes `dialog` the one shown: placed at `at` and added to `parent` at z order `z`.
    static Derived* present(engine::Ptr<Derived> dialog, engine::Node* parent, int z, engine::Vec2 at = {}) {
        if (!dialog || !parent) return nullptr;
        dialog->setPosition(at);
        parent->addChild(dialog.get(), z);
        sInstance = dialog.get();
        sIsShowing = true;
        return sInstance;
    }

    // Replaces the dialog shown by a new one laid out by `file`. A file that cannot be read, or that lacks
    // what the dialog needs (see acceptLayout), gives way to `builtIn`, a layout in the same format, and
    // one line says so: a damaged file must not leave the player on a screen without a way on.
    template <class Loader>
    static Derived* showLayout(engine::Node* parent, int z, const std::string& file, const char* builtIn) {
        if (sInstance) Derived::hide();
        if (!parent) return nullptr;
        engine::NodeLoaderLibrary library;
        Loader::registerIn(library);
        engine::SceneReader reader(library);
        reader.setQuiet(true);
        engine::Ptr<Derived> dialog = complete(reader.readNodeGraphFromFile(file));
        if (dialog) {
            for (const std::string& warning : reader.warnings()) engine::logWarning(warning);
        } else {
            const std::string cause = reader.lastError().empty()
                                          ? file + ": not a whole " + Loader::kClassName + " layout"
                                          : reader.lastError();
            dialog = complete(reader.readNodeGraphFromString(builtIn, "built-in " + file));
            if (dialog)
                engine::logWarning(cause + "; showing the built-in layout");
            else
                engine::logError(cause + "; the built-in layout failed too (" + reader.lastError() + ")");
        }
        return present(dialog, parent, z);
    }

    // From onNodeLoaded, before anything else: false (and the layout refused) when one of the nodes a
    // player needs to use the dialog is missing, as in a truncated file.
    bool acceptLayout(std::initializer_list<const engine::Node*> needed) {
        for (const engine::Node* node : needed)
            if (!node) mLayoutComplete = false;
        return mLayoutComplete;
    }

    // Takes the dialog off the screen; `removed` is the node that leaves its parent (the dialog, or the
    // panel holding it). The class-level state is cleared at once, the node freed next frame.
    static void close(engine::Node* removed) {
        if (!sInstance || !removed) return;
        engine::Ptr<engine::Node> node(removed);
        sInstance = nullptr;
        sIsShowing = false;
        node->removeFromParent();
        releaseLater(node);
    }

  private:
    static engine::Ptr<Derived> complete(engine::Ptr<engine::Node> root) {
        auto* dialog = dynamic_cast<Derived*>(root.get());
        if (!dialog || !dialog->mLayoutComplete) return nullptr;
        return dialog;
    }

    bool mLayoutComplete = true;
};

}  // namespace dialogs
