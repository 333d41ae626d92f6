/*
 * Reads integers, doubles and truth values out of texts and juce::var values, clamping where a
 * plain conversion would overflow. The integer functions form one chain: digits are gathered into
 * an unsigned 64-bit magnitude, given their sign and narrowed to int last, so both widths share
 * one parser. Doubles in texts go to JUCE's own parser, after an overlong exponent has been
 * shortened. The var functions choose their route by the type held.
 */
#include "model/ValueReading.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
/** A double converted to int64 without overflow: non-finite gives 0, the rest truncates and clamps. */
std::int64_t doubleToInt64 (double value) noexcept
{
    if (! std::isfinite (value))
        return 0;

    // 2^63 is exact as a double but the highest int64, 2^63 - 1, is not, so the upper test is >=
    // against the first value out of range. -2^63 itself fits, hence the strict < below.
    constexpr double twoTo63 = 9223372036854775808.0;

    if (value >= twoTo63)
        return std::numeric_limits<std::int64_t>::max();

    if (value < -twoTo63)
        return std::numeric_limits<std::int64_t>::min();

    return static_cast<std::int64_t> (value);
}

int saturatedToInt (std::int64_t value) noexcept
{
    return static_cast<int> (juce::jlimit<std::int64_t> (std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max(),
                                                         value));
}

/** JUCE reads a text for a juce::var without a "+" sign: such a text is no number. */
bool startsWithPlusSign (const juce::String& text) noexcept
{
    return *text.getCharPointer().findEndOfWhitespace() == '+';
}
} // namespace

juce::int64 ValueReading::leadingInteger64 (const juce::String& text) noexcept
{
    auto character = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *character == '-';

    if (*character == '-' || *character == '+')
        ++character;

    // 2^63 is the magnitude of the lowest int64 and one more than the highest, so it marks
    // saturation for both signs.
    constexpr auto maxMagnitude = static_cast<std::uint64_t> (std::numeric_limits<std::int64_t>::max()) + 1u;
    std::uint64_t magnitude = 0;

    for (; *character >= '0' && *character <= '9'; ++character)
    {
        const auto digit = static_cast<std::uint64_t> (*character - '0');
        // The limit is tested before multiplying, so the product cannot wrap. After
        // 922337203685477580 a digit 8 gives exactly 2^63, while a 9 lowers the quotient to
        // 922337203685477579 and saturates; further digits leave it there.
        magnitude = magnitude > (maxMagnitude - digit) / 10u ? maxMagnitude : magnitude * 10u + digit;
    }

    if (negative)
        return magnitude >= maxMagnitude ? std::numeric_limits<std::int64_t>::min()
                                         : -static_cast<std::int64_t> (magnitude);

    return magnitude >= maxMagnitude ? std::numeric_limits<std::int64_t>::max()
                                     : static_cast<std::int64_t> (magnitude);
}

int ValueReading::leadingInteger (const juce::String& text) noexcept
{
    return saturatedToInt (leadingInteger64 (text));
}

/** JUCE gathers the exponent's digits into an int, which overflows past nine of
    them. Any exponent that long is far beyond a double's range, so nine nines give
    the same infinity or zero. */
double ValueReading::leadingDouble (const juce::String& text)
{
    constexpr int maxExponentDigits = 9;

    auto character = text.getCharPointer().findEndOfWhitespace();

    if (*character == '-' || *character == '+')
        ++character;

    while (character.isDigit() || *character == '.')
        ++character;

    if (*character != 'e' && *character != 'E')
        return text.getDoubleValue();

    auto exponent = character + 1;

    if (*exponent == '-' || *exponent == '+')
        ++exponent;

    // Leading zeros do not count as length: "1e0000000000005" has one digit left and goes to JUCE
    // unchanged.
    while (*exponent == '0')
        ++exponent;

    int numDigits = 0;

    for (auto digit = exponent; digit.isDigit() && numDigits <= maxExponentDigits; ++digit)
        ++numDigits;

    if (numDigits <= maxExponentDigits)
        return text.getDoubleValue();

    // Keeps everything before the first non-zero exponent digit: "1e-0012345678901" becomes
    // "1e-00999999999" and reads as 0.
    const auto mantissaAndSign = juce::String (text.getCharPointer(), exponent);
    return (mantissaAndSign + juce::String::repeatedString ("9", maxExponentDigits)).getDoubleValue();
}

//==============================================================================
juce::int64 ValueReading::toInt64 (const juce::var& v)
{
    if (v.isString())
    {
        const auto text = v.toString();
        return startsWithPlusSign (text) ? 0 : leadingInteger64 (text);
    }

    if (v.isDouble())
        return doubleToInt64 (static_cast<double> (v));

    // void, int, int64, bool and the remaining types convert without risk.
    return static_cast<juce::int64> (v);
}

int ValueReading::toInt (const juce::var& v)
{
    return saturatedToInt (toInt64 (v));
}

double ValueReading::toDouble (const juce::var& v)
{
    const double value = v.isString() ? leadingDouble (v.toString()) : static_cast<double> (v);
    return std::isfinite (value) ? value : 0.0;
}

bool ValueReading::toBool (const juce::var& v)
{
    if (! v.isString())
        return static_cast<bool> (v);

    const auto text = v.toString().trim();
    // The integer reader skips leading white space itself; the trim serves the word comparisons,
    // so " Yes " is true. "2 bars" is true through its leading 2.
    return toInt64 (v) != 0 || text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes");
}
