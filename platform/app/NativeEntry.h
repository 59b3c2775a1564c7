// The entry the host calls each time its drawing surface is created, with the
// surface's size in pixels. The first call of the process starts the game; a
// later one (the surface was re-created, typically on the way back from the
// background) only rebuilds the drawing state.
#pragma once

void nativeInit(int width, int height);
