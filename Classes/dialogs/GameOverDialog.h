#pragma once
#include "engine/layer.h"

class GameOverDialogListener {
public:
    virtual ~GameOverDialogListener() = default;
    virtual void onRestart() = 0;
    virtual void onBackMenu() = 0;
};

class GameOverDialog : public engine::Layer {
public:
    static void show(engine::Node* parent, int z, GameOverDialogListener* listener);
    static void hide();
    static GameOverDialog* sInstance;
    static bool sIsShowing;
};
