// SPDX-License-Identifier: MIT
#pragma once
// Named rectangles of sheet textures, loaded from frame-list property lists.
#include <map>
#include <string>

#include "engine/ref.h"
#include "engine/texture.h"
#include "engine/types.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    static Ptr<SpriteFrame> create(Texture2D* texture, const Rect& rectInPixels);
    Texture2D* getTexture() const { return mTexture.get(); }
    const Rect& getRect() const { return mRect; }
    Size getOriginalSize() const { return mRect.size; }
    const std::string& getName() const { return mName; }
    void setName(const std::string& n) { mName = n; }

  private:
    Ptr<Texture2D> mTexture;
    Rect mRect;
    std::string mName;
};

class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();
    // Reads the frame list and its texture (named inside it, next to the list). False + one log line
    // on a missing or malformed file; frames already loaded stay.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;  // null when unknown (no log)
    void removeSpriteFrames();
    size_t count() const { return mFrames.size(); }

  private:
    std::map<std::string, Ptr<SpriteFrame>> mFrames;
};

}  // namespace engine
