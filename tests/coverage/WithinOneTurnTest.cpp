// Angles turned into [0, 360) exactly as the two library remainders give them,
// the last bit and the sign of zero included, wherever the angle lies.
#include "coverage/ScanShape.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace spinnaroo::coverage {
namespace {

double ByRemainders(double degrees) { return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0); }

void ExpectSameBits(double degrees)
{
    const double expected = ByRemainders(degrees);
    const double turned = WithinOneTurn(degrees);
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(turned)) << degrees;
    else
        EXPECT_EQ(std::bit_cast<uint64_t>(turned), std::bit_cast<uint64_t>(expected)) << std::hexfloat << degrees;
}

TEST(WithinOneTurn, SameBitsAsTheLibraryRemainders)
{
    const double below360 = std::nextafter(360.0, 0.0);
    const double inf = std::numeric_limits<double>::infinity();
    for (const double degrees : {0.0, -0.0, 5.0, -5.0, 359.0, 360.0, -360.0, 720.0, -720.0, below360, -below360,
                                 std::nextafter(-360.0, 0.0), 1e-300, -1e-300, 719.75, -445.0, 1e9, -1e9,
                                 1e300, -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        ExpectSameBits(degrees);
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> near(-1000, 1000);
    std::uniform_int_distribution<uint64_t> bits;
    for (int i = 0; i < 100000; ++i) {
        ExpectSameBits(near(random));
        // Every magnitude and the fractions of a degree that round near a whole turn.
        ExpectSameBits(std::bit_cast<double>(bits(random)));
        ExpectSameBits(std::nextafter(360.0 * (i % 5 - 2), near(random)));
    }
}

} // namespace
} // namespace spinnaroo::coverage
