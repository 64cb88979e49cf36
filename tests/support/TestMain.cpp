#include <gtest/gtest.h>

#include "engine/base/ReleasePool.h"

namespace {

// A test is one frame as far as autoreleased objects go: what it handed to the pool is released
// when it ends, as the director does after every frame.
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
