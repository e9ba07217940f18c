// SPDX-License-Identifier: MIT
#pragma once
// The colour style page: twelve swatches (eleven presets and the custom colour) and a START button.
#include <vector>

#include "dialogs/ColorPickerListener.h"
#include "dialogs/ModalDialog.h"
#include "engine/layer.h"

class ChooseGameStyleListener {
  public:
    virtual ~ChooseGameStyleListener() = default;
    virtual void onBack() = 0;
    virtual void startGame() = 0;
    virtual void onBGColorChanged() = 0;
};

class ChooseGameStyle : public dialogs::ModalDialog<ChooseGameStyle, engine::LayerColor>,
                        public ColorPickerListener {
  public:
    static constexpr int kStyleCount = 12;
    static constexpr int kCustomStyle = 11;
    static constexpr int kTickTag = 1002;

    static void show(engine::Node* parent, int z, ChooseGameStyleListener* listener);

    bool init() override;

    bool touchBegan(engine::Touch* touch) override;
    void onColorChanged(const engine::Color3B& colour) override;

    void start();

    // The custom colour as shown: every channel stored as 0 takes the default custom colour's channel.
    static engine::Color3B shownCustomColour();

    engine::LayerColor* getSwatch(int style) const;
    int tickedStyle() const;  // -1 when no swatch carries the tick
    void setChooseGameStyleListener(ChooseGameStyleListener* listener) { mListener = listener; }

  protected:
    friend class dialogs::ModalDialog<ChooseGameStyle, engine::LayerColor>;
    ChooseGameStyle() = default;
    void moveTickTo(int style);

    std::vector<engine::Ptr<engine::LayerColor>> mSwatches;
    ChooseGameStyleListener* mListener = nullptr;
};
