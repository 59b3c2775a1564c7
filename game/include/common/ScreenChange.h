// A change of screen: the leaving screen drops its children (so its buttons,
// actions and scheduled calls end with it) and the running scene is replaced by
// a scene holding the new screen, which takes over at the next frame.
#pragma once

#include "engine/Node.h"

void changeScreen(engine::Node* leaving, engine::RefPtr<engine::Node> next);

// The game screen, resuming the saved game or starting a new one as the saved
// game's flags say (the callers set them first).
void openGameScreen(engine::Node* leaving);
