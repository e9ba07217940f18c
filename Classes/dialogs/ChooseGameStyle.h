#pragma once
#include "engine/layer.h"

class ChooseGameStyleListener {
public:
    virtual ~ChooseGameStyleListener() = default;
    virtual void onBack() = 0;
    virtual void startGame() = 0;
    virtual void onBGColorChanged() = 0;
};

class ChooseGameStyle : public engine::Layer {
public:
    static void show(engine::Node* parent, int z, ChooseGameStyleListener* listener);
    static void hide();
    static ChooseGameStyle* sInstance;
    static bool sIsShowing;
};
