// SPDX-License-Identifier: MIT
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"

namespace engine {

// Runs a particle emitter as a scene node: a property list fills the settings, update emits, moves
// and retires particles, and draw turns the live ones into textured quads. Settings, emission
// state and random generator share one Config, while the particles sit in a separate vector whose
// order carries no meaning. Emission freezes a particle's random choices into a start value and a
// change per second, so changing a setting mostly affects particles emitted later. Nothing moves
// until onEnter has registered the update. Once emission stops, the remaining particles live out
// their time, and the node may then remove itself.
struct ParticleSystem::Config {
    int emitterMode = 0;  // 0 gravity, 1 radial
    int total = 100;
    float duration = -1;
    float emissionRate = 100;
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float speed = 100, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
    float startSize = 10, startSizeVar = 0, endSize = -1, endSizeVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    Vec2 posVar;
    float spinStart = 0, spinStartVar = 0, spinEnd = 0, spinEndVar = 0;
    bool additive = false;
    Rect uv{0, 0, 1, 1};  // texture rectangle in 0..1 units

    // Running state.
    bool active = true, autoRemove = false, removing = false;
    float elapsed = 0, emitCounter = 0;
    std::mt19937 rng;
};

// Positions are relative to the emitter node, so moving the node carries its live particles along.
// The delta fields are changes per second, worked out once in emitOne.
struct ParticleSystem::Particle {
    Vec2 pos, dir;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    float radialAccel = 0, tangentialAccel = 0;
    // Radial mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

namespace {

// Absurd counts in a content file must not turn into absurd allocations.
constexpr int kMaxParticles = 10000;

// The engine's soft round dot, made once, for systems that name no picture.
Texture2D* dotTexture() {
    // Built on first use and held by the static pointer from then on, so emitters share one
    // texture.
    static Ptr<Texture2D> dot = [] {
        const int n = 32;
        std::vector<uint8_t> px(size_t(n) * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Samples pixel centres and maps them to -1..1, which keeps the dot symmetric on
                // an even number of pixels.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Only alpha varies; colour stays white so that the particle's tint shows
                // unchanged. The curve a*a*(3 - 2a) flattens at the rim and the centre: a = 0.5
                // gives 0.5, stored as 128.
                px[(size_t(y) * n + size_t(x)) * 4 + 3] = uint8_t(a * a * (3 - 2 * a) * 255.0f + 0.5f);
            }
        return Texture2D::createFromPixels(std::move(px), n, n);
    }();
    return dot.get();
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Both objects are owned through plain pointers and freed in the destructor.
ParticleSystem::ParticleSystem() : mConfig(new Config()), mParticles(new std::vector<Particle>()) {}

ParticleSystem::~ParticleSystem() {
    delete mParticles;
    delete mConfig;
}

Ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    Ptr<ParticleSystem> p(new ParticleSystem());
    if (!p->initWithFile(plistFile)) return nullptr;
    return p;
}

// Missing keys fall back to the defaults given here. A file that cannot be loaded or is not a
// dictionary fails, while a missing picture does not.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (!Node::init()) return false;
    auto root = loadPlistFile(plistFile);  // logs its own line
    if (!root) return false;
    if (!root->isDict()) {
        logError(plistFile + ": a particle system must be a dictionary");
        return false;
    }
    const PlistValue& d = *root;
    // An infinite or NaN value is replaced by the default, since it would otherwise spread into
    // positions and colours.
    auto f = [&d](const char* key, float def) {
        double v = d[key].asDouble(def);
        return std::isfinite(v) ? float(v) : def;
    };
    Config& c = *mConfig;
    // Any value other than 1 means gravity mode, so the rest of the code has just two cases to
    // handle.
    c.emitterMode = d["emitterMode"].asInt(0) == 1 ? 1 : 0;
    // Clamped as a wide integer before narrowing, so a huge count becomes kMaxParticles instead of
    // wrapping.
    c.total = int(std::clamp<long long>(d["maxParticles"].asInt(100), 0, kMaxParticles));
    c.duration = f("duration", -1);
    c.life = std::max(0.0f, f("particleLifespan", 1));
    c.lifeVar = f("particleLifespanVariance", 0);
    // The default rate keeps the system about full: 100 particles living 2 seconds need 50 per
    // second. With zero life the count itself is used, which avoids dividing by zero. This must
    // follow the reads of total and life.
    c.emissionRate = std::max(0.0f, f("emissionRate", c.life > 0 ? float(c.total) / c.life : float(c.total)));
    c.angle = f("angle", 90);
    c.angleVar = f("angleVariance", 0);
    c.speed = f("speed", 100);
    c.speedVar = f("speedVariance", 0);
    c.gravity = {f("gravityx", 0), f("gravityy", 0)};
    c.radialAccel = f("radialAcceleration", 0);
    c.radialAccelVar = f("radialAccelVariance", 0);
    c.tangentialAccel = f("tangentialAcceleration", 0);
    c.tangentialAccelVar = f("tangentialAccelVariance", 0);
    c.maxRadius = f("maxRadius", 0);
    c.maxRadiusVar = f("maxRadiusVariance", 0);
    c.minRadius = f("minRadius", 0);
    c.rotatePerSecond = f("rotatePerSecond", 0);
    c.rotatePerSecondVar = f("rotatePerSecondVariance", 0);
    c.startSize = f("startParticleSize", 10);
    c.startSizeVar = f("startParticleSizeVariance", 0);
    // A negative finish size means that a particle keeps its start size; emitOne tests for it.
    c.endSize = f("finishParticleSize", -1);
    c.endSizeVar = f("finishParticleSizeVariance", 0);
    c.startColor = {f("startColorRed", 1), f("startColorGreen", 1), f("startColorBlue", 1),
                    f("startColorAlpha", 1)};
    c.startColorVar = {f("startColorVarianceRed", 0), f("startColorVarianceGreen", 0),
                       f("startColorVarianceBlue", 0), f("startColorVarianceAlpha", 0)};
    c.endColor = {f("finishColorRed", 1), f("finishColorGreen", 1), f("finishColorBlue", 1),
                  f("finishColorAlpha", 0)};
    c.endColorVar = {f("finishColorVarianceRed", 0), f("finishColorVarianceGreen", 0),
                     f("finishColorVarianceBlue", 0), f("finishColorVarianceAlpha", 0)};
    c.posVar = {f("sourcePositionVariancex", 0), f("sourcePositionVariancey", 0)};
    c.spinStart = f("rotationStart", 0);
    c.spinStartVar = f("rotationStartVariance", 0);
    c.spinEnd = f("rotationEnd", 0);
    c.spinEndVar = f("rotationEndVariance", 0);
    c.additive = d["blendAdditive"].asInt(0) != 0;

    // The dot is set first, so each path below that finds no usable picture still leaves a texture
    // in place.
    mTexture = dotTexture();
    c.uv = Rect(0, 0, 1, 1);
    std::string tex = d["textureFileName"].asString();
    if (!tex.empty()) {
        // A sprite frame of that name takes precedence over an image file.
        if (SpriteFrame* fr = SpriteFrameCache::getInstance().getSpriteFrameByName(tex)) {
            Texture2D* t = fr->getTexture();
            float tw = float(t->getPixelsWide()), th = float(t->getPixelsHigh());
            // Guards the divisions below; with an empty texture the dot stays.
            if (tw > 0 && th > 0) {
                mTexture = t;
                const Rect& r = fr->getRect();
                // Turns pixels into fractions of the texture: a 32 by 32 frame at 64, 0 in a 128
                // by 128 texture gives 0.5, 0, 0.25, 0.25.
                c.uv = Rect(r.origin.x / tw, r.origin.y / th, r.size.width / tw, r.size.height / th);
            }
        } else if (Texture2D* t = TextureCache::getInstance().addImage(tex)) {
            mTexture = t;
        } else {
            logWarning(plistFile + ": particle picture '" + tex + "' not found; using a round dot");
        }
    }
    // Seeded from the engine clock, so a run on the virtual clock repeats exactly.
    c.rng.seed(uint32_t(uint64_t(currentClock().nowMicros()) ^ (uint64_t(currentClock().nowMicros()) >> 32)));
    // Reserving the full count up front spares emission from reallocating, unless
    // setTotalParticles raises the limit later.
    mParticles->reserve(size_t(c.total));
    resetSystem();
    return true;
}

void ParticleSystem::setTotalParticles(int n) {
    mConfig->total = std::clamp(n, 0, kMaxParticles);
    // Lowering the limit cuts particles off the end at once. The guard keeps resize from growing
    // the vector with blank particles.
    if (int(mParticles->size()) > mConfig->total) mParticles->resize(size_t(mConfig->total));
}
int ParticleSystem::getTotalParticles() const {
    return mConfig->total;
}
void ParticleSystem::setStartColor(const Color4F& c) {
    mConfig->startColor = c;
}
// Live particles keep the colour change they were given at emission.
void ParticleSystem::setEndColor(const Color4F& c) {
    mConfig->endColor = c;
}
void ParticleSystem::setStartColorVar(const Color4F& c) {
    mConfig->startColorVar = c;
}
void ParticleSystem::setEndColorVar(const Color4F& c) {
    mConfig->endColorVar = c;
}
void ParticleSystem::setStartSize(float points) {
    mConfig->startSize = points;
}
void ParticleSystem::setStartSizeVar(float points) {
    mConfig->startSizeVar = points;
}
float ParticleSystem::getStartSize() const {
    return mConfig->startSize;
}
Color4F ParticleSystem::getStartColor() const {
    return mConfig->startColor;
}
Color4F ParticleSystem::getEndColor() const {
    return mConfig->endColor;
}
// A negative duration means that emission has no time limit, because update tests for duration >=
// 0.
void ParticleSystem::setDuration(float seconds) {
    mConfig->duration = seconds;
}
float ParticleSystem::getDuration() const {
    return mConfig->duration;
}
void ParticleSystem::setEmissionRate(float perSecond) {
    // Zero turns emission off; update checks for it before dividing by the rate.
    mConfig->emissionRate = std::max(0.0f, perSecond);
}
void ParticleSystem::setPosVar(Vec2 v) {
    mConfig->posVar = v;
}
void ParticleSystem::setAutoRemoveOnFinish(bool on) {
    mConfig->autoRemove = on;
}

// Drops the live particles at once and starts emission afresh. The generator is not reseeded, so a
// second run continues the random sequence instead of repeating the first.
void ParticleSystem::resetSystem() {
    mConfig->active = true;
    mConfig->elapsed = 0;
    mConfig->emitCounter = 0;
    mParticles->clear();
}

// Ends emission but leaves live particles to fade out through update. Use resetSystem to start
// again.
void ParticleSystem::stopSystem() {
    mConfig->active = false;
    mConfig->elapsed = mConfig->duration;
    mConfig->emitCounter = 0;
}

bool ParticleSystem::isActive() const {
    return mConfig->active;
}
int ParticleSystem::getParticleCount() const {
    return int(mParticles->size());
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    unscheduleUpdate();  // entering again must not add a second update
    scheduleUpdate();
}

namespace {
// Returns a factor from -1 up to 1, so base + variance * spread stays within one variance of the
// base. Each call advances the generator, so adding or reordering calls changes what a given seed
// produces.
float spread(std::mt19937& rng) {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng);
}
}  // namespace

// Emission runs before the ageing loop, so a new particle is aged and moved by this same dt.
void ParticleSystem::update(float dt) {
    Config& c = *mConfig;
    std::vector<Particle>& ps = *mParticles;
    if (c.active && c.emissionRate > 0) {
        float rate = 1.0f / c.emissionRate;
        // Time is not saved up while the system is full, or a long full spell would end in a burst
        // as soon as places came free.
        if (int(ps.size()) < c.total) c.emitCounter += dt;
        // The remainder carries over to the next frame. At 100 per second the step is 0.01, so a
        // dt of 0.035 emits three particles and leaves about 0.005.
        while (int(ps.size()) < c.total && c.emitCounter > rate) {
            emitOne();
            c.emitCounter -= rate;
        }
    }
    if (c.active) {
        c.elapsed += dt;
        // Checked after emission, so a duration of 0 still allows one update's worth of particles.
        if (c.duration >= 0 && c.elapsed > c.duration) stopSystem();
    }
    for (size_t i = 0; i < ps.size();) {
        Particle& p = ps[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Overwrites the dead particle with the last one and shortens the vector, which avoids
            // shifting the rest. The index stays put because the particle moved in has not been
            // aged yet.
            p = ps.back();
            ps.pop_back();
            continue;
        }
        if (c.emitterMode == 0) {
            // Radial points away from the emitter's origin, and tangential is that direction
            // turned a quarter counterclockwise.
            Vec2 radial = p.pos.normalized();
            Vec2 tangential{-radial.y, radial.x};
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // Velocity changes first and the new velocity moves the particle; swapping the two
            // lines would alter the paths.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            // Both values are in radians here despite the field's name, as emitOne has already
            // converted them.
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Recomputed from angle and radius each time, so dir and the accelerations play no
            // part in radial mode.
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        // Stops at zero so that a size shrinking past its end does not turn negative and flip the
        // quad.
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (!c.active && ps.empty() && c.autoRemove && !c.removing && getParent()) {
        // Removed after this frame's callbacks, never from inside our own update.
        c.removing = true;
        // The posted call holds this reference, so the system is still alive when it runs, even if
        // it was removed by other means before then.
        Ptr<ParticleSystem> self(this);
        Director::getInstance().post([self] {
            self->mConfig->removing = false;
            self->removeFromParent(true);
        });
    }
}

// Does not check the limit itself; the loop in update makes sure there is room.
void ParticleSystem::emitOne() {
    Config& c = *mConfig;
    auto& rng = c.rng;
    Particle p;
    p.pos = {c.posVar.x * spread(rng), c.posVar.y * spread(rng)};
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * spread(rng));
    // Keeps the divisions below finite when the lifetime is zero. Such a particle still has
    // timeToLive 0 and is dropped in the same update.
    float life = std::max(p.timeToLive, 1e-6f);
    // Both ends are clamped before the difference is taken, so the fade runs between colours that
    // can be shown.
    Color4F s{clamp01(c.startColor.r + c.startColorVar.r * spread(rng)),
              clamp01(c.startColor.g + c.startColorVar.g * spread(rng)),
              clamp01(c.startColor.b + c.startColorVar.b * spread(rng)),
              clamp01(c.startColor.a + c.startColorVar.a * spread(rng))};
    Color4F e{clamp01(c.endColor.r + c.endColorVar.r * spread(rng)),
              clamp01(c.endColor.g + c.endColorVar.g * spread(rng)),
              clamp01(c.endColor.b + c.endColorVar.b * spread(rng)),
              clamp01(c.endColor.a + c.endColorVar.a * spread(rng))};
    p.color = s;
    // Change per second over the particle's own life: alpha from 1 to 0 in 2 seconds gives -0.5.
    p.deltaColor = {(e.r - s.r) / life, (e.g - s.g) / life, (e.b - s.b) / life, (e.a - s.a) / life};
    float startSize = std::max(0.0f, c.startSize + c.startSizeVar * spread(rng));
    float endSize = c.endSize < 0 ? startSize : std::max(0.0f, c.endSize + c.endSizeVar * spread(rng));
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;
    float spinStart = c.spinStart + c.spinStartVar * spread(rng);
    float spinEnd = c.spinEnd + c.spinEndVar * spread(rng);
    p.rotation = spinStart;
    p.deltaRotation = (spinEnd - spinStart) / life;
    const float toRad = std::numbers::pi_v<float> / 180.0f;
    float a = (c.angle + c.angleVar * spread(rng)) * toRad;
    if (c.emitterMode == 0) {
        // Angle 0 points right and 90 points up, so speed 100 at 90 degrees gives a velocity of
        // about 0, 100.
        float speed = c.speed + c.speedVar * spread(rng);
        p.dir = {std::cos(a) * speed, std::sin(a) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread(rng);
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread(rng);
    } else {
        p.radius = c.maxRadius + c.maxRadiusVar * spread(rng);
        // Brings the radius to minRadius just as life runs out: from 100 to 0 in 2 seconds is -50
        // per second.
        p.deltaRadius = (c.minRadius - p.radius) / life;
        p.angle = a;
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * spread(rng)) * toRad;
        // The same formula as in update, minus signs included, so the particle does not jump on
        // its first step. Angle 0 puts it to the left of the emitter.
        p.pos = {-std::cos(a) * p.radius, -std::sin(a) * p.radius};
    }
    mParticles->push_back(p);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (!mTexture || mParticles->empty()) return;
    const Config& c = *mConfig;
    const float u0 = c.uv.getMinX(), u1 = c.uv.getMaxX(), vTop = c.uv.getMinY(), vBottom = c.uv.getMaxY();
    const BlendMode blend = c.additive ? BlendMode::Additive : BlendMode::Alpha;
    const float toRad = std::numbers::pi_v<float> / 180.0f;
    for (const Particle& p : *mParticles) {
        if (p.size <= 0) continue;
        float h = p.size / 2;
        // Spin is clockwise in degrees, like node rotation.
        float cs = 1, sn = 0;
        if (p.rotation != 0) {
            // The angle is negated because a positive angle in this formula turns
            // counterclockwise.
            cs = std::cos(-p.rotation * toRad);
            sn = std::sin(-p.rotation * toRad);
        }
        // Spins the corner about the particle's centre, shifts it to the particle's position, then
        // applies the node's transform, so node scale and rotation affect the whole cloud.
        auto corner = [&](float x, float y) {
            return nodeToWorld.apply({p.pos.x + x * cs - y * sn, p.pos.y + x * sn + y * cs});
        };
        // Multiplies by the node's tint and rounds to nearest. Values are clamped first, since
        // converting an out-of-range float to uint8_t is undefined.
        auto ch = [](float v, uint8_t tint) { return uint8_t(clamp01(v) * float(tint) + 0.5f); };
        Color4B col{ch(p.color.r, mColor.r), ch(p.color.g, mColor.g), ch(p.color.b, mColor.b),
                    uint8_t(clamp01(p.color.a * opacity) * 255.0f + 0.5f)};
        Vertex q[4];
        // Corners go bottom left, bottom right, top left, top right. The lower corners take the
        // larger v because v grows downwards in the picture while y grows upwards in the node.
        q[0] = {corner(-h, -h), col, u0, vBottom};
        q[1] = {corner(h, -h), col, u1, vBottom};
        q[2] = {corner(-h, h), col, u0, vTop};
        q[3] = {corner(h, h), col, u1, vTop};
        renderer.drawQuad(mTexture.get(), q, blend);
    }
}

}  // namespace engine
