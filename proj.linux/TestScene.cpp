// SPDX-License-Identifier: MIT
// The engine test scene (--test-scene): sprites, labels, particles and a menu without any of the game.
// Its pictures are made here; without the generated font and particle file it still runs, just plainer.
#include <cmath>

#include "DesktopHost.h"
#include "Shell.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

namespace {

// Builds a small scene that exercises the engine and the desktop host without the game. launch()
// sets up the director and search paths, makes its textures in memory, then stacks a background, a
// touch layer with sprites and labels, and a menu. A tap runs through TapLayer to a particle
// burst, while a menu click calls DesktopHost with the class, method and signature strings it
// expects. Parts that cannot be created are left out, and launch() still returns true.
constexpr const char* kFont = "fonts/04b_19.ttf";

// A white disc (or square) texture with a soft edge; tinting gives every colour from it.
Ptr<Texture2D> makeShapeTexture(int w, int h, bool disc) {
    // Starts as opaque white RGBA; only the alpha byte is changed below. The cast to size_t comes
    // first so that the product is not computed in int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    // The radius and centre come from the width alone, so a disc needs w equal to h.
    float r = w / 2.0f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float a = 1;
            if (disc) {
                float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                // Alpha falls from 1 to 0 over the last pixel of the radius. With w = 64, r is 32:
                // pixel (63, 32) has its centre about 31.504 away, which leaves 0.496 and stores
                // 126, while the corner (0, 0) is about 44.5 away and gets 0.
                a = std::fmin(1.0f, std::fmax(0.0f, r - d));
            }
            px[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<uint8_t>(a * 255);
        }
    }
    return Texture2D::createFromPixels(std::move(px), w, h);
}

void addLabel(Node* parent, const std::string& text, float size, Vec2 pos, Color3B color) {
    auto label = Label::create(text, kFont, size);
    if (!label) return;  // the font is missing; the log already says so
    label->setPosition(pos);
    label->setColor(color);
    parent->addChild(label);
}

class TapLayer : public Layer {
  public:
    bool init() override {
        if (!Layer::init()) return false;
        setTouchMode(TouchMode::OneByOne);
        setTouchEnabled(true);
        return true;
    }
    bool touchBegan(Touch* touch) override {
        // The burst becomes a child of this layer, so the touch is converted to the layer's own
        // coordinates first.
        burst(convertTouchToNodeSpace(touch));
        return true;
    }
    void burst(Vec2 at) {
        auto fx = ParticleSystem::create("explodeEffect.plist");
        // Without the particle file a tap simply shows nothing.
        if (!fx) return;
        fx->setPosition(at);
        // Finished bursts remove themselves; otherwise each tap would leave another node in the
        // layer.
        fx->setAutoRemoveOnFinish(true);
        addChild(fx, 5);
    }
};

class TestSceneShell : public Shell {
  public:
    explicit TestSceneShell(DesktopHost& host) : mHost(host) {}

    bool launch() override {
        auto& director = Director::getInstance();
        // Set before the visible size and origin are read below, since the whole layout is
        // computed from them. Heights are fixed design values such as 760, while horizontal
        // positions are fractions of the visible width.
        director.setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedHeight);
        director.setAnimationInterval(1.0 / 60);
        auto& files = FileUtils::getInstance();
        // Needed before any label or burst is created, because the particle file is asked for by
        // its bare name.
        for (const char* p : {"ui/pics", "ui/ccb", "fonts", "elements", "physics"}) files.addSearchPath(p);

        auto scene = Scene::create();
        Size vis = director.getVisibleSize();
        Vec2 org = director.getVisibleOrigin();
        auto bg = LayerColor::create(Color4B(52, 152, 219, 255));
        bg->setPosition(org);
        // Order within the scene: background at -10, touch layer at 0, menu at 10. Inside the
        // touch layer, bursts at 5 are drawn over sprites at 1.
        scene->addChild(bg, -10);

        auto tap = makeInit<TapLayer>();
        tap->setPosition(org);
        scene->addChild(tap, 0);

        auto disc = makeShapeTexture(64, 64, true);
        auto square = makeShapeTexture(64, 64, false);
        auto button = makeShapeTexture(360, 90, false);
        const Color3B colors[] = {{255, 255, 255}, {231, 76, 60}, {46, 204, 113}, {241, 196, 15}};
        // Even indices are discs, odd ones squares. From i = 0 to 3 the opacity goes 255, 215,
        // 175, 135 and the scale 1, 1.25, 1.5, 1.75, so tint, transparency and scaling can be
        // judged in one row.
        for (int i = 0; i < 4; ++i) {
            auto s = Sprite::createWithTexture(i % 2 ? square.get() : disc.get());
            if (!s) continue;
            s->setPosition(org.x + vis.width * (i + 1) / 5, org.y + 760);
            s->setColor(colors[i]);
            s->setOpacity(static_cast<uint8_t>(255 - i * 40));
            s->setScale(1 + 0.25f * i);
            if (auto spin = RotateBy::create(2, 360))
                if (auto forever = RepeatForever::create(spin)) s->runAction(forever);
            tap->addChild(s, 1);
        }

        addLabel(tap, "Orbit Sprint", 64, {org.x + vis.width / 2, org.y + 1000}, {255, 255, 255});
        addLabel(tap, "轨道疾跑 测试场景", 48, {org.x + vis.width / 2, org.y + 900}, {255, 255, 255});
        addLabel(tap, "Tap anywhere for particles", 28, {org.x + vis.width / 2, org.y + 600},
                 {255, 255, 255});

        auto menu = Menu::create();
        menu->setPosition(org);
        // The callbacks capture this, so the shell has to live as long as the menu can be clicked.
        addItem(menu, "Share", {vis.width / 2, 420}, button.get(), [this] { share(); });
        addItem(menu, "Rate", {vis.width / 2, 300}, button.get(),
                [this] { mHost.callStaticVoid("AppUtils", "rateApp", "()V", {}); });
        addItem(menu, "Leaderboard", {vis.width / 2, 180}, button.get(), [this] { leaderboard(); });
        scene->addChild(menu, 10);

        tap->burst({org.x + vis.width / 2, org.y + 760});
        director.runWithScene(scene);
        return true;
    }

    void enterBackground() override {
        Director::getInstance().stopAnimation();
        Audio::getInstance().pauseBackgroundMusic();
    }
    void enterForeground() override {
        Director::getInstance().startAnimation();
        Audio::getInstance().resumeBackgroundMusic();
    }

  private:
    void addItem(Menu* menu, const std::string& text, Vec2 pos, Texture2D* tex, std::function<void()> fn) {
        // Both states share one white texture and differ only in tint, dark normally and red while
        // pressed.
        auto normal = Sprite::createWithTexture(tex);
        auto pressed = Sprite::createWithTexture(tex);
        if (!normal || !pressed) return;
        normal->setColor({44, 62, 80});
        pressed->setColor({231, 76, 60});
        auto item = MenuItemSprite::create(normal, pressed, nullptr, [fn](Ref*) { fn(); });
        if (!item) return;
        item->setPosition(pos);
        // The label is a child of the item, so its position is counted from the item and half the
        // content size centres it.
        addLabel(item, text, 36, {item->getContentSize().width / 2, item->getContentSize().height / 2},
                 {255, 255, 255});
        menu->addChild(item);
    }

    void share() {
        // The three strings must match the three parameters in the signature. They are written as
        // std::string because the host checks which type each argument holds and refuses the call
        // otherwise.
        mHost.callStaticVoid(
            "MySocialManager", "sendShareReq", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
            {std::string("Orbit Sprint test scene"), mHost.storePageUrl(mHost.config().packageId),
             std::string("image/share_thumbimg.jpg")});
    }

    void leaderboard() {
        bool signedIn = false;
        // DesktopHost answers false to this, so a click takes the signIn branch, which runs the
        // leaderboard handler if one is set.
        mHost.callStaticBool("gamecenter/GameCenter", "isSignedIn", "()Z", {}, &signedIn);
        if (signedIn) {
            mHost.callStaticVoid("gamecenter/GameCenter", "showLeaderboards", "(Ljava/lang/String;)V",
                                 {std::string("com.qmv.games.pathlumen.followmode.highscores")});
        } else {
            mHost.callStaticVoid("gamecenter/GameCenter", "signIn", "()V", {});
        }
    }

    // Borrowed: the host must outlive this shell.
    DesktopHost& mHost;
};

}  // namespace

std::unique_ptr<Shell> createTestSceneShell(DesktopHost& host) {
    return std::make_unique<TestSceneShell>(host);
}
