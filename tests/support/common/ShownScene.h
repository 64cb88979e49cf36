#pragma once

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/common/GLTestContext.h"

namespace testsupport {

// An empty scene shown on a 1280 x 720 frame over the baked resources, for tests that build a
// screen by hand and ask where a player's tap would land on it. The scene has run one frame.
class ShownSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(screen_.ready()) << screen_.error();
        engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
        scene_ = engine::Scene::create();
        show();
    }

    // Runs frames so that what was added or started takes its place.
    void show(int frames = 1) { screen_.runScene(*scene_, frames); }

    SceneRenderer screen_{1280, 720};
    engine::Ref<engine::Scene> scene_;
};

} // namespace testsupport
