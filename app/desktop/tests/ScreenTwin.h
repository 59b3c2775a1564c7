// Where to put the finger. The test does not know the screens' layouts; it builds
// the same screen without a window (the headless back end lays screens out
// exactly as the window draws them, with the real fonts and atlases) over a copy
// of the game's home, and asks the twin where a button or a tile is. The twin
// only answers "where"; what the game shows is checked on the real window's
// pictures.
#pragma once

#include "Picture.h"

#include "engine/Geometry.h"
#include "engine/HeadlessView.h"
#include "engine/Node.h"
#include "engine/Ref.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class Layer;
}

struct WindowPoint {
    int x = 0, y = 0; // window pixels, y down
};

class ScreenTwin {
  public:
    // A window of `size` over a copy of `gameHome` (the settings store as it is now).
    ScreenTwin(engine::Size size, const std::filesystem::path& gameHome,
               const std::filesystem::path& twinHome);
    ~ScreenTwin();

    // Runs the screen `make` builds, and lets `seconds` of frames pass.
    void show(const std::function<engine::RefPtr<engine::Layer>()>& make, float seconds = 0.5f);
    void advance(float seconds);
    // The same finger's drag the person makes on the real window, so that the
    // twin scrolls as the real screen does.
    void drag(WindowPoint from, WindowPoint to, int steps);
    engine::Layer* screen() const { return screen_.get(); }

    // The window pixel of the centre of `node`, or of a point of its space.
    WindowPoint centreOf(const engine::Node* node) const;
    WindowPoint pointOf(const engine::Node* node, engine::Point local) const;
    // The window pixels `node` covers, shrunk by `inset` (a share of each side) at every edge.
    PixelRect rectOf(const engine::Node* node, float inset = 0) const;
    // The window pixels covered by `node` and everything it holds (a container
    // node has no size of its own).
    PixelRect rectOfTree(const engine::Node* node) const;

  private:
    engine::Size size_;
    std::unique_ptr<engine::HeadlessView> view_;
    engine::RefPtr<engine::Layer> screen_;
};
