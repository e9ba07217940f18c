// SPDX-License-Identifier: MIT
#pragma once
// Textured quads: from a sprite frame or an image file; tinted by colour, faded by opacity.
#include <array>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
  public:
    static Ptr<Sprite> create();  // no texture: draws nothing
    static Ptr<Sprite> create(const std::string& imageFile);
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static Ptr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static Ptr<Sprite> createWithTexture(Texture2D* texture);
    static Ptr<Sprite> createWithTexture(Texture2D* texture, const Rect& rectInPixels);

    bool init() override;
    virtual bool initWithFile(const std::string& imageFile);        // false + log when missing
    virtual bool initWithSpriteFrameName(const std::string& name);  // false + log when unknown
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rectInPixels);

    // Changes the picture; the content size follows the new frame.
    void setDisplayFrame(SpriteFrame* frame);
    SpriteFrame* getDisplayFrame() const { return mFrame.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const;
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return mTexture.get(); }
    void setTextureRect(const Rect& rectInPixels);
    const Rect& getTextureRect() const { return mRect; }

    void setFlipX(bool f) { mFlipX = f; }
    void setFlipY(bool f) { mFlipY = f; }
    bool isFlipX() const { return mFlipX; }
    bool isFlipY() const { return mFlipY; }
    void setBlendMode(BlendMode b) { mBlend = b; }
    BlendMode getBlendMode() const { return mBlend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

  protected:
    Sprite();
    // Draws only the tiles of the picture that have pixels; false when drawing it whole is as good.
    bool drawShownTiles(Renderer& renderer, const Vertex quad[4]) const;
    // Cuts the picture's rectangle in parts that hold its shown cells of `step` x `step` tiles; false
    // (and no parts) when drawing it whole is as good.
    bool cutShownTiles(int step, std::vector<QuadPart>& parts) const;
    // A picture of see-through black over the whole frame, but for a small box (a hole to look through).
    bool veils(const Renderer& renderer, const AffineTransform& nodeToWorld, float opacity,
               Veil& veil) const override;
    Ptr<Texture2D> mTexture;
    Ptr<SpriteFrame> mFrame;
    Rect mRect;
    bool mFlipX = false, mFlipY = false;
    BlendMode mBlend = BlendMode::Alpha;

  private:
    // What a look at the picture's texels found, kept for the texture and rectangle it looked at.
    struct PlainBlack {
        uint64_t texture = 0;
        Rect rect;
        int margin = 0;
        bool plain = false;  // every texel (0, 0, 0, alpha) but those in the holes
        uint8_t alpha = 0;
        // Texel boxes x0, y0, x1, y1 (rows from the top) holding every other texel, `margin` texels
        // around it too, in whole tiles of the picture.
        std::vector<std::array<int, 4>> holes;
    };
    const PlainBlack& plainBlack(int margin) const;
    mutable PlainBlack mPlainBlack;
    // The parts drawShownTiles cut the picture in, kept for what decides them: the parts are in the
    // quad's own coordinates, so only the picture, its rectangle, its flips and the cell size matter.
    struct ShownTiles {
        uint64_t texture = 0;  // ids are never reused; 0 = nothing kept
        Rect rect;
        bool flipX = false, flipY = false;
        int step = 0;
        bool cut = false;  // false: the picture is drawn whole
        std::vector<QuadPart> parts;
    };
    mutable ShownTiles mShownTiles;
};

// Groups sprites of one texture. Our renderer batches by texture anyway, so this is a plain parent that
// checks its children share its texture (a child of another texture is drawn, with one warning).
class SpriteBatchNode : public Node {
  public:
    static Ptr<SpriteBatchNode> create(const std::string& imageFile, unsigned capacity = 29);
    bool initWithFile(const std::string& imageFile, unsigned capacity);
    Texture2D* getTexture() const { return mTexture.get(); }
    unsigned getCapacity() const { return mCapacity; }
    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

  protected:
    SpriteBatchNode() = default;
    Ptr<Texture2D> mTexture;
    unsigned mCapacity = 0;
    bool mWarned = false;
};

}  // namespace engine
