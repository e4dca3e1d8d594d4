// Jobs spread over threads: each index once, failures reported in index order.
#include "platform/SideBySide.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace spinnaroo::test {
namespace {

// Thread counts meet job counts both above and below them, 100 threads for 2 jobs or 2 threads for
// 500, and each index must run exactly once.
TEST(SideBySide, EveryIndexRunsExactlyOnceWhateverTheThreadCount)
{
    for (const int threads : {1, 2, 3, 8, 100}) {
        for (const int count : {0, 1, 2, 7, 500}) {
            // One counter per index, atomic because several threads may bump counters at once;
            // they start at zero.
            std::vector<std::atomic<int>> calls(static_cast<size_t>(count));
            ForEachSideBySide(count, [&](int i) { ++calls[static_cast<size_t>(i)]; }, threads);
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(1, calls[static_cast<size_t>(i)].load()) << threads << " threads, index " << i;
        }
    }
    int called = 0;
    // A negative count runs no job, here with the thread count left to its default.
    ForEachSideBySide(-3, [&](int) { ++called; });
    EXPECT_EQ(0, called);
}

TEST(SideBySide, FailureOfTheLowestIndexIsRethrownAfterEveryJobRan)
{
    for (const int threads : {1, 4}) {
        std::atomic<int> ran{0};
        try {
            ForEachSideBySide(64, [&](int i) {
                ++ran;
                if (i == 9 || i == 40)
                    throw std::runtime_error("job " + std::to_string(i));
            }, threads);
            FAIL() << "no failure reported";
        } catch (const std::runtime_error& error) {
            // Index 9 comes before 40 in index order, so its exception is the one rethrown,
            // whichever thread threw first.
            EXPECT_STREQ("job 9", error.what());
        }
        EXPECT_EQ(64, ran.load());
    }
}

TEST(SideBySide, AtLeastOneCore) { EXPECT_GE(CoresToUse(), 1); }

} // namespace
} // namespace spinnaroo::test
