// A decoded image: its size in pixels and the back end's texture. The headless
// back end keeps only the size.
#pragma once

#include "engine/Ref.h"

#include <string>

namespace engine {

class Texture : public Ref {
  public:
    Texture(std::string path, int width, int height, void* handle);
    ~Texture() override;

    const std::string& path() const { return path_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    void* handle() const { return handle_; }

    // The largest width and height of an image: what the renderers can be relied
    // on to take as one texture.
    static constexpr int MAX_SIDE = 8192;

    // Decodes a PNG (or any SDL_image format); nullptr with a log line when the
    // file is missing, not an image, or a PNG whose header claims more than
    // MAX_SIDE pixels a side (refused before it is decoded).
    static RefPtr<Texture> load(const std::string& path);

    // Every live texture: forget the back-end handles (the device is gone), or
    // make the missing ones on the current device.
    static void dropAllHandles();
    static void reloadMissingHandles();

  private:
    // Makes the back-end texture again from the file (after a surface loss).
    void reload();

    std::string path_;
    int width_, height_;
    void* handle_;
};

} // namespace engine
