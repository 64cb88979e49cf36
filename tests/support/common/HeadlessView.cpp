/*
 * Puts a windowless view on the director and steps its main loop by hand.
 */
#include "support/common/HeadlessView.h"

#include "engine/base/Director.h"

namespace testing_support {

DirectorHarness::DirectorHarness(float width, float height) : view_(width, height)
{
    engine::Director::shared().setOpenGLView(&view_);
}

DirectorHarness::~DirectorHarness()
{
    // A view that a test installed later stays; only this harness's own pointer is cleared.
    if (engine::Director::shared().getOpenGLView() == &view_)
        engine::Director::shared().setOpenGLView(nullptr);
}

void DirectorHarness::frames(int count, float dt)
{
    for (int i = 0; i < count; ++i) engine::Director::shared().mainLoop(dt);
}

} // namespace testing_support
