#pragma once

#include <SDL_events.h>
#include <cstdint>
#include <map>

#include "engine/platform/desktop/Letterbox.h"
#include "host/native/GameView.h"

namespace host {

// Turns the desktop's input into a phone's: the left mouse button is finger 0, the wheel is a
// short pinch of two fingers around the cursor, real touches pass through with small ids of their
// own, and Escape is the back key. Window points become frame pixels through the letterbox; a
// finger that comes down on the bars beside the picture is ignored until it lifts.
class InputMapper
{
public:
    static constexpr int kMouseId = 0;
    static constexpr int kFirstFingerId = 1;
    // The two fingers of a wheel pinch, clear of mouse and finger ids.
    static constexpr int kPinchIds[2] = {1000, 1001};
    // Half the distance between the pinch's fingers before the step, in frame pixels.
    static constexpr float kPinchSpread = 60;
    // How much one wheel notch scales that distance.
    static constexpr float kPinchStep = 1.15f;

    explicit InputMapper(TouchSink& sink) : sink_(sink) {}

    // The frame in the window, and how many drawable pixels one window point is.
    void setLetterbox(const engine::Letterbox& box, float pixelsPerPoint);
    void handle(const SDL_Event& event);
    // Lifts every finger down as cancelled (the window lost focus or went away).
    void cancelAll();

private:
    engine::Vec2 toFrame(float windowX, float windowY) const;
    bool onPicture(float windowX, float windowY) const;
    void pinch(int wheelSteps);
    int fingerId(SDL_FingerID finger);

    TouchSink& sink_;
    engine::Letterbox box_;
    float pixelsPerPoint_ = 1;
    bool mouseDown_ = false;
    engine::Vec2 mouse_;       // the cursor, in frame pixels
    engine::Vec2 mouseWindow_; // and in window points
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, engine::Vec2> fingerPoints_;
    int nextFingerId_ = kFirstFingerId;
};

} // namespace host
