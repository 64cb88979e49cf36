#pragma once

#include "engine/platform/GLView.h"

namespace testing_support {

// A surface with no window behind it: frames "swap" by counting, and end() is recorded. Enough for
// the director, the layers' sizes and touch input.
class HeadlessView : public engine::GLView
{
public:
    HeadlessView(float width, float height) { setFrameSize(width, height); }

    void swapBuffers() override { ++swaps; }
    bool isOpenGLReady() const override { return true; }
    void end() override { ended = true; }

    int swaps = 0;
    bool ended = false;
};

// Installs a view on the director for the length of a test and runs frames of a fixed length.
class DirectorHarness
{
public:
    explicit DirectorHarness(float width = 1024, float height = 768);
    ~DirectorHarness();
    DirectorHarness(const DirectorHarness&) = delete;
    DirectorHarness& operator=(const DirectorHarness&) = delete;

    void frames(int count, float dt = 1.0f / 60);
    HeadlessView& view() { return view_; }

private:
    HeadlessView view_;
};

} // namespace testing_support
