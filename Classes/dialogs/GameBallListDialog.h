#pragma once
#include "engine/layer.h"

class GameBallListDialogListener {
public:
    virtual ~GameBallListDialogListener() = default;
    virtual void onHome() = 0;
};

class GameBallListDialog : public engine::Layer {
public:
    static void show(engine::Node* parent, int z, GameBallListDialogListener* listener);
    static void hide();
    static GameBallListDialog* sInstance;
    static bool sIsShowing;
};
