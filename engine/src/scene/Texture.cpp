#include "engine/Texture.h"

#include "engine/GraphicsDevice.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

#include <SDL_image.h>
#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<Texture*>& liveTextures() {
    static auto* live = new std::vector<Texture*>;
    return *live;
}

void* makeHandle(SDL_Surface* surface) {
    GraphicsDevice* device = SceneManager::shared().graphicsDevice();
    return device ? device->createTexture(surface) : nullptr;
}
} // namespace

Texture::Texture(std::string path, int width, int height, void* handle)
    : path_(std::move(path)), width_(width), height_(height), handle_(handle) {
    liveTextures().push_back(this);
}

Texture::~Texture() {
    std::erase(liveTextures(), this);
    GraphicsDevice* device = SceneManager::shared().graphicsDevice();
    if (handle_ && device) device->destroyTexture(handle_);
}

RefPtr<Texture> Texture::load(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        log("Texture", "cannot load the image %s: %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    RefPtr<Texture> texture = make<Texture>(path, surface->w, surface->h, makeHandle(surface));
    SDL_FreeSurface(surface);
    return texture;
}

void Texture::reload() {
    GraphicsDevice* device = SceneManager::shared().graphicsDevice();
    if (handle_ && device) device->destroyTexture(handle_);
    handle_ = nullptr;
    SDL_Surface* surface = IMG_Load(path_.c_str());
    if (!surface) {
        log("Texture", "cannot reload the image %s: %s", path_.c_str(), IMG_GetError());
        return;
    }
    handle_ = makeHandle(surface);
    SDL_FreeSurface(surface);
}

void Texture::dropAllHandles() {
    for (Texture* t : liveTextures()) t->handle_ = nullptr;
}

void Texture::reloadMissingHandles() {
    if (!SceneManager::shared().graphicsDevice()) return;
    for (Texture* t : liveTextures())
        if (!t->handle_) t->reload();
}

} // namespace engine
