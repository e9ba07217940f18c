// SPDX-License-Identifier: MIT
#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/director.h"
#include "engine/log.h"

namespace engine {

namespace {
// Renderers alive right now; textures die on the main thread only, so no lock. Never destroyed, because
// cached textures are released by static destructors that may run after this list's would.
std::vector<Renderer*>& liveRenderers() {
    static auto* list = new std::vector<Renderer*>();
    return *list;
}
}  // namespace

Renderer::Renderer() {
    liveRenderers().push_back(this);
}

Renderer::~Renderer() {
    auto& list = liveRenderers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void detail::notifyTextureDestroyed(Texture2D* texture) {
    for (Renderer* r : liveRenderers()) r->forgetTexture(texture);
}

void Renderer::setFixedMapping(float scale, Vec2 origin) {
    mFixedMapping = true;
    mFixedScale = scale;
    mFixedOrigin = origin;
}

void Renderer::currentMapping(float& scale, Vec2& origin) const {
    if (mFixedMapping) {
        scale = mFixedScale;
        origin = mFixedOrigin;
        return;
    }
    Director& d = Director::getInstance();
    scale = d.getContentScale();
    origin = d.getVisibleOrigin();
    if (!(scale > 0)) scale = 1;
}

bool Renderer::saveScreenshot(const std::string& pngPath) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h) || w <= 0 || h <= 0) {
        logError(pngPath + ": cannot save a screenshot: this renderer keeps no pixels");
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        logError(pngPath + ": cannot save a screenshot: " + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, pngPath.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        logError(pngPath + ": cannot save a screenshot: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
