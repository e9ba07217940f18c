// SPDX-License-Identifier: MIT
#pragma once
// Layers receive input; colour layers fill a rectangle; a scene is the root of what is shown.
#include "engine/node.h"
#include "engine/touch.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

// Layers ignore their anchor point for positioning and are as big as the visible area when created.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate {
  public:
    static Ptr<Layer> create();
    bool init() override;
    ~Layer() override;

    // Touches are registered with the director's dispatcher while the layer is running. One-by-one mode
    // registers a targeted handler (swallowing unless told otherwise) at the layer's priority.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return mTouchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return mTouchPriority; }
    void setSwallowsTouches(bool swallow);
    // One finger at a time, at `priority`, swallowing what it claims unless told otherwise: the way
    // every dialog, button and single-touch playfield listens.
    void enableTargetedTouches(int priority, bool swallow = true);
    bool isSwallowsTouches() const { return mSwallowsTouches; }
    // Override to register differently (e.g. priority decided at enter time).
    virtual void registerWithTouchDispatcher();

    // Default targeted handlers claim nothing.
    bool touchBegan(Touch*) override { return false; }

    virtual void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return mAccelerometerEnabled; }
    virtual void didAccelerate(const Acceleration& /*a*/) {}

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return mKeypadEnabled; }
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

    void onEnter() override;
    void onExit() override;

  protected:
    Layer();
    bool mTouchEnabled = false, mAccelerometerEnabled = false, mKeypadEnabled = false;
    bool mSwallowsTouches = true;
    TouchMode mTouchMode = TouchMode::AllAtOnce;
    int mTouchPriority = 0;
};

class LayerColor : public Layer {
  public:
    static Ptr<LayerColor> create();
    static Ptr<LayerColor> create(const Color4B& color);  // the size of the visible area
    static Ptr<LayerColor> create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

  protected:
    LayerColor() = default;
    // A see-through black layer over the whole frame.
    bool veils(const Renderer& renderer, const AffineTransform& nodeToWorld, float opacity,
               Veil& veil) const override;
};

class Scene : public Node {
  public:
    static Ptr<Scene> create();
    bool init() override;

  protected:
    Scene() = default;
};

}  // namespace engine
