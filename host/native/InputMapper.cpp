/*
 * Translates SDL mouse, wheel, finger and key events into TouchSink calls with small integer ids
 * and frame coordinates. handle() passes each position through toFrame(), and a touch starts only
 * where onPicture() accepts it. What is down is remembered in mouseDown_, fingers_ and
 * fingerPoints_, so that moves and lifts without a start are dropped and cancelAll() can lift the
 * rest at their last points. setLetterbox() has to run before the first event and after each
 * window resize, or positions map through a stale box.
 */
#include "host/native/InputMapper.h"

#include <SDL_keycode.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace host {

void InputMapper::setLetterbox(const engine::Letterbox& box, float pixelsPerPoint)
{
    box_ = box;
    // Finger positions are divided by this value, so it must never be zero or negative.
    pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
}

engine::Vec2 InputMapper::toFrame(float windowX, float windowY) const
{
    // The letterbox works in drawable pixels, hence the scaling from window points first.
    return box_.toFrame(engine::Vec2(windowX * pixelsPerPoint_, windowY * pixelsPerPoint_));
}

bool InputMapper::onPicture(float windowX, float windowY) const
{
    return box_.contains(engine::Vec2(windowX * pixelsPerPoint_, windowY * pixelsPerPoint_));
}

int InputMapper::fingerId(SDL_FingerID finger)
{
    auto found = fingers_.find(finger);
    // -1 marks a finger with no touch in progress, such as one that came down on the bars or was
    // cancelled. Real ids start at 1, so it can't clash.
    return found == fingers_.end() ? -1 : found->second;
}

void InputMapper::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID. Taking them would
        // report one finger twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        // Stored before the checks below, since the wheel uses the latest cursor position even
        // when no button is down.
        mouseWindow_ =
            engine::Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (mouseDown_ || !onPicture(mouseWindow_.x, mouseWindow_.y)) break;
        mouseDown_ = true;
        mouse_ = toFrame(mouseWindow_.x, mouseWindow_.y);
        sink_.touchBegan(kMouseId, mouse_.x, mouse_.y);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        mouseWindow_ =
            engine::Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        if (!mouseDown_) break;
        // No onPicture() test here or on release: a drag may leave the picture and must still end.
        mouse_ = toFrame(mouseWindow_.x, mouseWindow_.y);
        sink_.touchesMoved({kMouseId}, {mouse_.x}, {mouse_.y});
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !mouseDown_)
            break;
        mouseDown_ = false;
        mouse_ = toFrame(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        sink_.touchEnded(kMouseId, mouse_.x, mouse_.y);
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign, so negating it gives the same zoom direction
        // for both settings.
        int steps =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (steps != 0 && onPicture(mouseWindow_.x, mouseWindow_.y)) pinch(steps);
        break;
    }
    case SDL_FINGERDOWN: {
        // SDL gives finger positions as fractions of the window. With a drawable 2560 pixels wide
        // and 2 pixels per point, 0.25 becomes 320 points, which toFrame() turns back into 640
        // pixels.
        float x = event.tfinger.x * box_.window.width / pixelsPerPoint_;
        float y = event.tfinger.y * box_.window.height / pixelsPerPoint_;
        if (fingers_.count(event.tfinger.fingerId) || !onPicture(x, y)) break;
        int id = nextFingerId_++;
        // Ids run from 1 to 999 and then start again at 1, staying below the pinch's 1000 and
        // 1001.
        if (nextFingerId_ >= kPinchIds[0]) nextFingerId_ = kFirstFingerId;
        fingers_[event.tfinger.fingerId] = id;
        engine::Vec2 point = toFrame(x, y);
        fingerPoints_[id] = point;
        sink_.touchBegan(id, point.x, point.y);
        break;
    }
    case SDL_FINGERMOTION: {
        int id = fingerId(event.tfinger.fingerId);
        if (id < 0) break;
        engine::Vec2 point = toFrame(event.tfinger.x * box_.window.width / pixelsPerPoint_,
                                     event.tfinger.y * box_.window.height / pixelsPerPoint_);
        // Kept so that cancelAll() can report where the finger last was.
        fingerPoints_[id] = point;
        sink_.touchesMoved({id}, {point.x}, {point.y});
        break;
    }
    case SDL_FINGERUP: {
        int id = fingerId(event.tfinger.fingerId);
        if (id < 0) break;
        engine::Vec2 point = toFrame(event.tfinger.x * box_.window.width / pixelsPerPoint_,
                                     event.tfinger.y * box_.window.height / pixelsPerPoint_);
        fingers_.erase(event.tfinger.fingerId);
        fingerPoints_.erase(id);
        sink_.touchEnded(id, point.x, point.y);
        break;
    }
    case SDL_KEYDOWN:
        // Holding the key sends repeats; only the first press counts as back.
        if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) sink_.backPressed();
        break;
    default:
        break;
    }
}

// Two fingers come down on either side of the cursor, move apart (or together) by one step per
// notch, and lift: the game's pinch sees a whole gesture. The camera takes a two-finger gesture's
// first move as where it starts, so the fingers first move on the spot, then apart.
void InputMapper::pinch(int wheelSteps)
{
    float factor = 1;
    // Two notches up give 1.15 * 1.15 = 1.3225, so the half distance grows from 60 to 79.35. One
    // notch down gives 1 / 1.15, which shrinks it to about 52.2.
    for (int i = 0; i < (wheelSteps > 0 ? wheelSteps : -wheelSteps); ++i) factor *= kPinchStep;
    if (wheelSteps < 0) factor = 1 / factor;
    engine::Vec2 centre = toFrame(mouseWindow_.x, mouseWindow_.y);
    float before = kPinchSpread;
    float after = kPinchSpread * factor;
    // The whole gesture is sent within this call, so its ids never enter fingerPoints_ and
    // cancelAll() has nothing of it to lift.
    sink_.touchBegan(kPinchIds[0], centre.x - before, centre.y);
    sink_.touchBegan(kPinchIds[1], centre.x + before, centre.y);
    sink_.touchesMoved({kPinchIds[0], kPinchIds[1]}, {centre.x - before, centre.x + before},
                       {centre.y, centre.y});
    sink_.touchesMoved({kPinchIds[0], kPinchIds[1]}, {centre.x - after, centre.x + after},
                       {centre.y, centre.y});
    sink_.touchEnded(kPinchIds[0], centre.x - after, centre.y);
    sink_.touchEnded(kPinchIds[1], centre.x + after, centre.y);
}

void InputMapper::cancelAll()
{
    std::vector<int> ids;
    std::vector<float> xs;
    std::vector<float> ys;
    if (mouseDown_) {
        ids.push_back(kMouseId);
        xs.push_back(mouse_.x);
        ys.push_back(mouse_.y);
        mouseDown_ = false;
    }
    for (const auto& [id, point] : fingerPoints_) {
        ids.push_back(id);
        xs.push_back(point.x);
        ys.push_back(point.y);
    }
    // A finger still on the glass loses its id here, so its later moves and lift are ignored until
    // it comes down again. The held mouse button is treated alike through mouseDown_.
    fingers_.clear();
    fingerPoints_.clear();
    // One call carries everything that was down; with nothing down the sink hears nothing.
    if (!ids.empty()) sink_.touchesCancelled(ids, xs, ys);
}

} // namespace host
