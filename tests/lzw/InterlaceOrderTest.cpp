/*
 * Checks NextInterlacedRow, which takes a row, the height and a pass counter it updates, and
 * returns the next row in GIF interlace order. VisitedRows follows it from row 0 until it returns
 * the height or more, and the rows are compared with the GIF order for heights 1 to 70.
 */
#include "LzwTestKit.h"
#include "support/GiflibOracle.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

std::vector<int> VisitedRows(int height)
{
    std::vector<int> rows;
    int pass = 0;
    for (int y = 0; y < height; y = NextInterlacedRow(y, height, pass))
        rows.push_back(y);
    return rows;
}

TEST(InterlaceOrder, WorkedExamples)
{
    EXPECT_EQ(VisitedRows(1), (std::vector<int>{0}));
    EXPECT_EQ(VisitedRows(2), (std::vector<int>{0, 1}));
    // For height 5: pass 1 steps by 8 from 0, pass 2 gives 4, pass 3 gives 2, and pass 4 gives 1
    // and 3.
    EXPECT_EQ(VisitedRows(5), (std::vector<int>{0, 4, 2, 1, 3}));
    EXPECT_EQ(VisitedRows(10), (std::vector<int>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9}));
}

TEST(InterlaceOrder, VisitsEveryRowOnceInGifOrder)
{
    for (int height = 1; height <= 70; ++height)
        EXPECT_EQ(VisitedRows(height), GifRowOrder(height, true)) << height;
}

TEST(InterlaceOrder, RowOneEndsASingleRowImage)
{
    int pass = 0;
    // With one row, the function returns 1, the height, which ends VisitedRows' loop; by then the
    // counter has reached 3.
    EXPECT_EQ(NextInterlacedRow(0, 1, pass), 1);
    EXPECT_EQ(pass, 3);
}

} // namespace
} // namespace spinnaroo
