// The left mouse button as a person would use it, pushed onto SDL's event queue
// for the window tests: the sdl back end then turns it into touches.
#pragma once

#include <SDL.h>

// `type` is SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION (with the button held) or
// SDL_MOUSEBUTTONUP; (x, y) in window pixels with y growing downwards, as SDL
// reports the mouse.
void pushMouse(Uint32 type, int x, int y);
