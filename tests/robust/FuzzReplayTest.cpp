// What the fuzzers found, and the seeds they started from, replayed through their targets: each
// case must pass its target's checks without a fault.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "FuzzSupport.h"

namespace {

class FuzzReplay : public testing::TestWithParam<const char*>
{};

} // namespace

TEST_P(FuzzReplay, KeptCasesPass)
{
    const fuzz::Target target = fuzz::find(GetParam());
    ASSERT_NE(target, nullptr);
    const std::filesystem::path corpus =
        std::filesystem::path(CORVANE_SOURCE_DIR) / "tests/fuzz/corpus" / GetParam();
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        const std::string text = read.str();
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        SCOPED_TRACE(entry.path().filename().string());
        target(bytes.data(), bytes.size());
        ++cases;
    }
    EXPECT_GT(cases, 0);
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay,
                         testing::Values("value_buffer", "data_storage", "zip", "property_list",
                                         "server_answer", "java_json"));
