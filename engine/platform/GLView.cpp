/*
 * Maps the game's design coordinates onto the frame's pixels and turns the host's raw finger
 * events into touches in scene points. Setting the frame size or the design size recomputes one
 * shared mapping, the two scales and the view-port, so the two may be set in either order. The GL
 * view-port, the scissor box and the touch conversion all go through that mapping and therefore
 * agree with each other. Touch events of the four phases meet in one routine, which updates the
 * list of fingers that are down and then hands copies to the Director's dispatcher.
 */
#include "engine/platform/GLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

void GLView::setFrameSize(float width, float height)
{
    frameSize_ = {width, height};
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    designSize_ = {width, height};
    policy_ = policy;
    updateDesignResolution();
}

Size GLView::getDesignResolutionSize() const
{
    return policy_ == ResolutionPolicy::kNone || designSize_.empty() ? frameSize_ : designSize_;
}

// Works out the scale from design points to frame pixels and the view-port, centred in the frame.
// Fixed height and fixed width keep one side of the design and take the other from the frame's
// aspect, so nothing is cut off and no border shows.
void GLView::updateDesignResolution()
{
    // Scale 1 makes points equal pixels here. Going on with an empty size would divide by zero
    // below, or leave a zero scale for framePixelsToPoints to divide by.
    if (policy_ == ResolutionPolicy::kNone || designSize_.empty() || frameSize_.empty()) {
        scaleX_ = scaleY_ = 1;
        viewPort_ = {0, 0, frameSize_.width, frameSize_.height};
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
    case ResolutionPolicy::kNoBorder:
        // The larger scale covers the frame and lets the design stick out. Design 480x360 in a
        // frame of 960x640 has scales 2 and 1.78; with 2 the view-port is 960x720 and starts at y
        // -40.
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::kShowAll:
        // The smaller scale fits the whole design in and leaves borders: the same 480x360 design
        // in 960x640 becomes about 853x640, with some 53 pixels free on either side.
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::kFixedHeight:
        scaleX_ = scaleY_;
        // Overwrites the width that was asked for; the height stays, so a later frame change still
        // starts from the right side. A design height of 320 in a frame of 1136x640 gives scale 2
        // and a width of 568. Rounding up may push the view-port past the frame by a fraction of a
        // point, but leaves no gap.
        designSize_.width = std::ceil(frameSize_.width / scaleX_);
        break;
    case ResolutionPolicy::kFixedWidth:
        scaleY_ = scaleX_;
        designSize_.height = std::ceil(frameSize_.height / scaleY_);
        break;
    case ResolutionPolicy::kExactFit:
    case ResolutionPolicy::kNone:
        break;
    }
    const float width = designSize_.width * scaleX_;
    const float height = designSize_.height * scaleY_;
    viewPort_ = {(frameSize_.width - width) / 2, (frameSize_.height - height) / 2, width, height};
}

// Only kNoBorder hides part of the design, so only there does the visible size differ: 960x640 at
// scale 2 shows 480x320 of a 480x360 design.
Size GLView::getVisibleSize() const
{
    if (policy_ == ResolutionPolicy::kNoBorder)
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return getDesignResolutionSize();
}

Vec2 GLView::getVisibleOrigin() const
{
    if (policy_ == ResolutionPolicy::kNoBorder) {
        const Size visible = getVisibleSize();
        // Half of what is cut off lies on each side: with 360 points of height and 320 visible,
        // the origin is at y 20.
        return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
    }
    return Vec2::ZERO;
}

void GLView::setViewPortInPoints(float x, float y, float w, float h)
{
    glViewport(static_cast<GLint>(x * scaleX_ + viewPort_.origin.x),
               static_cast<GLint>(y * scaleY_ + viewPort_.origin.y),
               static_cast<GLsizei>(w * scaleX_), static_cast<GLsizei>(h * scaleY_));
}

void GLView::setScissorInPoints(float x, float y, float w, float h)
{
    // Floor also rounds a negative origin down, as kNoBorder can produce, where a bare cast would
    // go towards zero. Rounding the size up keeps a thin box from vanishing: 0.3 points at scale 2
    // is still one pixel.
    glScissor(static_cast<GLint>(std::floor(x * scaleX_ + viewPort_.origin.x)),
              static_cast<GLint>(std::floor(y * scaleY_ + viewPort_.origin.y)),
              static_cast<GLsizei>(std::ceil(w * scaleX_)),
              static_cast<GLsizei>(std::ceil(h * scaleY_)));
}

Vec2 GLView::framePixelsToPoints(const Vec2& pixels) const
{
    const float x = (pixels.x - viewPort_.origin.x) / scaleX_;
    // The view-port is centred, so its offset from the top equals the one from the bottom and
    // serves for y down as well. With origin -40, scale 2 and height 360, pixel row 0 gives 20 and
    // then 340, the top of the visible area.
    const float yDown = (pixels.y - viewPort_.origin.y) / scaleY_;
    return {x, getDesignResolutionSize().height - yDown};
}

void GLView::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    handleTouches(TouchPhase::kBegan, ids, points);
}

void GLView::handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    handleTouches(TouchPhase::kMoved, ids, points);
}

void GLView::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    handleTouches(TouchPhase::kEnded, ids, points);
}

void GLView::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    handleTouches(TouchPhase::kCancelled, ids, points);
}

// Keeps one Touch per finger from its start to its end, so that handlers see a stable id, start
// and previous location. Moves and ends of fingers that never began are dropped.
void GLView::handleTouches(TouchPhase phase, const std::vector<int>& ids,
                           const std::vector<Vec2>& points)
{
    // Ids and points are parallel lists; surplus items in the longer one are ignored.
    const size_t count = std::min(ids.size(), points.size());
    auto find = [this](int id) {
        return std::find_if(touches_.begin(), touches_.end(),
                            [id](const Touch& touch) { return touch.getID() == id; });
    };
    // Indices rather than pointers: the list may grow below while we collect.
    std::vector<int> affected;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 location = framePixelsToPoints(points[i]);
        auto known = find(ids[i]);
        if (phase == TouchPhase::kBegan) {
            // A second start for an id already down replaces the old Touch, so its start and
            // previous locations begin afresh and the id stays unique in the list.
            if (known != touches_.end())
                *known = Touch(ids[i], location);
            else
                touches_.emplace_back(ids[i], location);
        } else {
            if (known == touches_.end()) continue;
            known->moveTo(location);
        }
        affected.push_back(ids[i]);
    }
    if (affected.empty()) return;

    // Copies: a handler may end the game's interest in a touch while we still hold the list.
    std::vector<Touch> copies;
    for (int id : affected) copies.push_back(*find(id));
    // Finished fingers leave the list after the copies are made, since the lookup above needs
    // them, and before the dispatch, so that a handler calling back in finds them already gone.
    if (phase == TouchPhase::kEnded || phase == TouchPhase::kCancelled)
        std::erase_if(touches_, [&](const Touch& touch) {
            return std::find(affected.begin(), affected.end(), touch.getID()) != affected.end();
        });

    // Pointers are taken once the copies are complete, as growing that vector would move its
    // elements. They are valid only until this call returns.
    std::vector<Touch*> handed;
    for (Touch& touch : copies) handed.push_back(&touch);
    TouchDispatcher& dispatcher = Director::shared().getTouchDispatcher();
    switch (phase) {
    case TouchPhase::kBegan:
        dispatcher.touchesBegan(handed);
        break;
    case TouchPhase::kMoved:
        dispatcher.touchesMoved(handed);
        break;
    case TouchPhase::kEnded:
        dispatcher.touchesEnded(handed);
        break;
    case TouchPhase::kCancelled:
        dispatcher.touchesCancelled(handed);
        break;
    }
}

void GLView::handleBackKey()
{
    Director::shared().getKeypadDispatcher().dispatchKey(KeypadKey::kBack);
}

} // namespace engine
