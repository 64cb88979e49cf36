#include <gtest/gtest.h>

#include "engine/base/ReleasePool.h"

namespace {

// Drops what a test handed to the release pool, as the end of a frame would, so that objects a
// test created and let go are freed (and the leak checker sees only real leaks).
class DrainReleasePool : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override { engine::ReleasePool::current().drain(); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new DrainReleasePool);
    return RUN_ALL_TESTS();
}
