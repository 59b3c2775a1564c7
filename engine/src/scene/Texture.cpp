#include "engine/Texture.h"

#include "engine/GraphicsDevice.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {

namespace {
std::vector<Texture*>& liveTextures() {
    static auto* live = new std::vector<Texture*>;
    return *live;
}

// The PNG's size as its header states it, read before anything is decoded: a
// damaged or hostile header claiming 65535 x 65535 pixels would otherwise cost
// 17 GB and most of a minute before the first frame. False when the file is no
// PNG (the decoder then says what it is).
bool pngHeaderSize(const std::string& path, uint32_t& width, uint32_t& height) {
    unsigned char header[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, header) || std::string(header + 12, header + 16) != "IHDR")
        return false;
    auto bigEndian = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    width = bigEndian(16);
    height = bigEndian(20);
    return true;
}

// An image the renderers can hold as one texture; the art's largest sheet is far below it.
bool fitsATexture(const std::string& path) {
    uint32_t width = 0, height = 0;
    if (!pngHeaderSize(path, width, height) || (width <= Texture::MAX_SIDE && height <= Texture::MAX_SIDE))
        return true;
    log("Texture", "the image %s is %u x %u pixels, larger than a texture can be (%d x %d): not loaded",
        path.c_str(), width, height, Texture::MAX_SIDE, Texture::MAX_SIDE);
    return false;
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
    if (!fitsATexture(path)) return nullptr;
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
    if (!fitsATexture(path_)) return;
    SDL_Surface* surface = IMG_Load(path_.c_str());
    if (!surface) {
        log("Texture", "cannot reload the image %s: %s", path_.c_str(), IMG_GetError());
        return;
    }
    handle_ = makeHandle(surface);
    SDL_FreeSurface(surface);
}

void Texture::dropAllHandles() {
    for (Texture* t : liveTextures())
        t->handle_ = nullptr;
}

void Texture::reloadMissingHandles() {
    if (!SceneManager::shared().graphicsDevice()) return;
    for (Texture* t : liveTextures())
        if (!t->handle_) t->reload();
}

} // namespace engine
