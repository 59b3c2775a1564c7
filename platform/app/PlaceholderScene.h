// The first screen until the main menu exists: the logo on the background, and
// the Back key ends the application.
#pragma once

#include "engine/Layer.h"

class PlaceholderScene : public engine::Layer {
public:
    PlaceholderScene();
    static engine::RefPtr<PlaceholderScene> create() { return engine::make<PlaceholderScene>(); }
    void backKeyPressed() override;
};
