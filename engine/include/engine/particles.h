// SPDX-License-Identifier: MIT
#pragma once
// Particle systems configured from a property list (keys in Resources/README.md).
#include <random>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class ParticleSystem : public Node {
  public:
    // Null + one log line when the file is missing or malformed.
    static Ptr<ParticleSystem> create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);

    void setTotalParticles(int n);
    int getTotalParticles() const;
    void setStartColor(const Color4F& c);
    void setEndColor(const Color4F& c);
    void setStartColorVar(const Color4F& c);
    void setEndColorVar(const Color4F& c);
    void setStartSize(float points);
    void setStartSizeVar(float points);
    float getStartSize() const;
    Color4F getStartColor() const;
    Color4F getEndColor() const;
    void setDuration(float seconds);  // -1 = forever
    float getDuration() const;
    void setEmissionRate(float perSecond);
    void setPosVar(Vec2 v);
    // When on, the system removes itself from its parent once it has stopped and has no live particle.
    void setAutoRemoveOnFinish(bool on);

    void resetSystem();  // restarts emission from zero
    void stopSystem();   // stops emitting; live particles finish their lives
    bool isActive() const;
    int getParticleCount() const;

    void onEnter() override;  // starts its per-frame update
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

    struct Config;
    struct Particle;
    ~ParticleSystem() override;

  protected:
    ParticleSystem();
    void emitOne();
    Config* mConfig = nullptr;
    std::vector<Particle>* mParticles = nullptr;
    Ptr<Texture2D> mTexture;
};

}  // namespace engine
