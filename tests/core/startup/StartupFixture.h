#pragma once

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "support/common/DataFolder.h"
#include "support/common/FakeDevice.h"
#include "support/common/GLTestContext.h"

// A GL context on the director, a data folder searched for pictures, and a device whose language
// the test sets. Frames run through the director as the game's do.
class StartupTest : public testing::Test
{
protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    void SetUp() override
    {
        ASSERT_TRUE(screen_.ready()) << screen_.error();
        // The first scene puts the test's view on the director, so that layers made before any
        // frame see the screen's size.
        root_ = engine::Scene::create();
        screen_.runScene(*root_, 1);
    }

    void frames(int count, float dt = 1.0f / 60) { screen_.runScene(*root_, count, dt); }

    ScopedDataFolder folder_;
    FakeDevice& device_ = FakeDevice::install();
    testsupport::SceneRenderer screen_{kWidth, kHeight};
    engine::Ref<engine::Scene> root_;
};
