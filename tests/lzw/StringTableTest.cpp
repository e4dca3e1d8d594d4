// The encoder's string table finds exactly the pairs added since the last
// clear, whatever the prefix code and pixel, the highest ones included.
#include "lzw/StringTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace spinnaroo {
namespace {

TEST(StringTable, FindsExactlyThePairsAddedSinceTheLastClear)
{
    const auto table = std::make_unique<TStringTable>();
    // The highest prefix and pixel spell the pair an empty slot would look like.
    EXPECT_EQ(table->Find(4095, 255), -1);
    // A table as full as the encoder fills it: codes 258 to 4095, each
    // (previous code, a pixel), the last one (4094, 255).
    for (int code = 258; code <= 4095; ++code) {
        const int prefix = code - 1;
        const int k = (code * 7) & 0xFF;
        const int pixel = code == 4095 ? 255 : k;
        ASSERT_EQ(table->Find(prefix, pixel), -1) << code;
        table->Add(prefix, pixel, code);
    }
    EXPECT_EQ(table->Find(4094, 255), 4095);
    EXPECT_EQ(table->Find(4095, 255), -1);
    EXPECT_EQ(table->Find(4095, 0), -1);
    for (int code = 258; code < 4095; ++code)
        EXPECT_EQ(table->Find(code - 1, (code * 7) & 0xFF), code) << code;

    table->Clear();
    EXPECT_EQ(table->Find(4094, 255), -1);
    EXPECT_EQ(table->Find(257, (258 * 7) & 0xFF), -1);
}

} // namespace
} // namespace spinnaroo
