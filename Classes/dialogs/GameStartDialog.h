#pragma once
// The start menu (the dialog engineer fills in the rest; the static show/hide API is what the scene uses).
#include "engine/layer.h"

class GameStartDialogListener {
public:
    virtual ~GameStartDialogListener() = default;
    virtual void onStart() = 0;
    virtual void onShowSetColor() = 0;
    virtual void onShowBallList() = 0;
};

class GameStartDialog : public engine::Layer {
public:
    static void show(engine::Node* parent, int z, GameStartDialogListener* listener);
    static void hide();
    static GameStartDialog* sInstance;
    static bool sIsShowing;
};
