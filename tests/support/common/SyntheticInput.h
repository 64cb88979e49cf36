#pragma once

// The events a finger on the mouse and the back key make on the desktop, for the programs that
// play the real game (the driver, the monkey, the bench): one place that says how a left button
// at a frame point looks to the host's input mapping.

#include <SDL.h>

#include "engine/math/Geometry.h"

namespace synthetic {

// A left-button press, release or drag motion at a point of the frame.
inline SDL_Event mouseEvent(Uint32 type, engine::Vec2 point)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<Sint32>(point.x);
        event.motion.y = static_cast<Sint32>(point.y);
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(point.x);
        event.button.y = static_cast<Sint32>(point.y);
        event.button.clicks = 1;
    }
    return event;
}

// The back key (Escape) going down or up.
inline SDL_Event backKeyEvent(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    return event;
}

} // namespace synthetic
