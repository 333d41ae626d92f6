// Numbers must come out exactly as juce::var writes them: the state and the library
// file keep their bytes, whichever of the two formats them.

#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace
{
double fromBits (std::uint64_t bits)
{
    double value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

void expectAsJuceWritesIt (double value)
{
    std::uint64_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    EXPECT_EQ (NumberText::of (value), juce::var (value).toString()) << "bits " << std::hex << bits;
}
} // namespace

TEST (NumberText, WritesDoublesAsJuceVarDoes)
{
    using limits = std::numeric_limits<double>;

    // clang-format off
    const double cases[] { 0.0, -0.0, 1.0, -1.0, 120.0, 97.5, 0.1, 0.25, 1.0 / 3.0, 2.0 / 3.0, 0.1875, 1.0e-5, 1.0e-5 * 1.0000001,
                           9.99999e-6, 1.0e6, 999999.9999, 999999.0, -999999.5, 1.0e-4, 1.0e-3, 1.0e-2, 1.0e-1, 10.0, 100.0,
                           1000.0, 10000.0, 100000.0, 0.0625 * 7, 123456.789, 2147483647.0, 2147483648.0, -2147483648.0,
                           1.0e300, -1.0e-300, limits::max(), limits::lowest(), limits::min(), limits::denorm_min(),
                           limits::infinity(), -limits::infinity(), limits::quiet_NaN(), -limits::quiet_NaN(), 5.0e-324,
                           0.30000000000000004, 1.5e15, 1.0e16, 1.234e-7, 3.0e-5, 0.00015, 4.5, 1.0e21 };
    // clang-format on

    for (const auto value : cases)
        expectAsJuceWritesIt (value);

    // Every magnitude, sign and fraction: random bit patterns, and random values in
    // the range where JUCE prints fixed decimals.
    std::mt19937_64 random (20240611);
    std::uniform_real_distribution<double> exponent (-7.0, 7.0);

    for (int i = 0; i < 20000; ++i)
    {
        expectAsJuceWritesIt (fromBits (random()));
        expectAsJuceWritesIt ((random() % 2 == 0 ? 1.0 : -1.0) * std::pow (10.0, exponent (random)));
        expectAsJuceWritesIt (static_cast<double> (static_cast<std::int64_t> (random() % 4000000) - 2000000) / 16.0);
    }
}

TEST (NumberText, WritesIntegersAsJuceVarDoes)
{
    const juce::int64 cases[] { 0, 1, -1, 127, 300, 1700000000123, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), std::numeric_limits<juce::int64>::min(), std::numeric_limits<juce::int64>::max() };

    for (const auto value : cases)
        EXPECT_EQ (NumberText::of (value), juce::var (value).toString());
}
