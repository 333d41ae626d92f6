#include "model/ValueReading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
/** An integer text read like juce::String::getIntValue, saturated to the int64 range. */
std::int64_t parseIntegerText (const juce::String& text) noexcept
{
    auto s = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *s == '-';

    if (negative)
        ++s;

    constexpr auto maxMagnitude = static_cast<std::uint64_t> (std::numeric_limits<std::int64_t>::max()) + 1u;
    std::uint64_t magnitude = 0;

    for (;;)
    {
        const auto c = s.getAndAdvance();

        if (c < '0' || c > '9')
            break;

        const auto digit = static_cast<std::uint64_t> (c - '0');
        magnitude = (magnitude > (maxMagnitude - digit) / 10u) ? maxMagnitude : magnitude * 10u + digit;
    }

    if (negative)
        return magnitude >= maxMagnitude ? std::numeric_limits<std::int64_t>::min()
                                         : -static_cast<std::int64_t> (magnitude);

    return magnitude >= maxMagnitude ? std::numeric_limits<std::int64_t>::max()
                                     : static_cast<std::int64_t> (magnitude);
}

/** A double converted to int64 without overflow: non-finite gives 0, the rest truncates and clamps. */
std::int64_t doubleToInt64 (double value) noexcept
{
    if (! std::isfinite (value))
        return 0;

    constexpr double twoTo63 = 9223372036854775808.0;

    if (value >= twoTo63)
        return std::numeric_limits<std::int64_t>::max();

    if (value < -twoTo63)
        return std::numeric_limits<std::int64_t>::min();

    return static_cast<std::int64_t> (value);
}

/** A floating-point text read like juce::String::getDoubleValue (leading white space, an
    optional sign, then a decimal number with an optional exponent), but without JUCE's own
    exponent accumulation, which overflows an int on texts with very long exponents.
    Texts that are no number, and numbers out of the double range, give 0. */
double parseDoubleText (const juce::String& text) noexcept
{
    auto s = text.getCharPointer().findEndOfWhitespace();
    bool negative = false;

    if (*s == '-' || *s == '+')
    {
        negative = *s == '-';
        ++s;
    }

    // As in JUCE, the number proper starts with a digit or the decimal point; anything else
    // is no number (a second sign, a letter) or no finite one ("nan", "inf", which JUCE
    // reads as non-finite values): all of them read as 0.
    if (! (s.isDigit() || *s == '.'))
        return 0.0;

    // from_chars reads only ASCII: the number's characters are a prefix of the UTF-8 text.
    const char* begin = s.getAddress();
    const char* end = begin + std::strlen (begin);

    // A text that from_chars refuses reads as 0; so does a number outside the range of
    // double ("1e400", "1e-400"), which JUCE would read as infinity or 0.
    double value = 0.0;
    const auto [ptr, error] = std::from_chars (begin, end, value, std::chars_format::general);
    juce::ignoreUnused (ptr);

    if (error != std::errc() || ! std::isfinite (value))
        return 0.0;

    return negative ? -value : value;
}

} // namespace

juce::int64 ValueReading::toInt64 (const juce::var& v) noexcept
{
    if (v.isString())
        return parseIntegerText (v.toString());

    if (v.isDouble())
        return doubleToInt64 (static_cast<double> (v));

    // void, int, int64, bool and the remaining types convert without risk.
    return static_cast<juce::int64> (v);
}

int ValueReading::toInt (const juce::var& v) noexcept
{
    return static_cast<int> (juce::jlimit<std::int64_t> (std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max(),
                                                         toInt64 (v)));
}

/** Non-finite values (from a text such as "nan", "inf" or "1e400", or a double held in
    memory) read as 0. */
double ValueReading::toDouble (const juce::var& v) noexcept
{
    const double value = v.isString() ? parseDoubleText (v.toString()) : static_cast<double> (v);
    return std::isfinite (value) ? value : 0.0;
}

bool ValueReading::toBool (const juce::var& v)
{
    if (! v.isString())
        return static_cast<bool> (v);

    const auto text = v.toString().trim();
    return toInt64 (v) != 0 || text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes");
}

int ValueReading::leadingInteger (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();

    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    bool negative = false;

    if (*p == '+' || *p == '-')
    {
        negative = (*p == '-');
        ++p;
    }

    constexpr std::int64_t limit = static_cast<std::int64_t> (std::numeric_limits<int>::max()) + 1;
    std::int64_t magnitude = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
        magnitude = std::min (limit, magnitude * 10 + static_cast<std::int64_t> (*p - '0'));

    const auto value = negative ? -magnitude : magnitude;
    return static_cast<int> (std::clamp<std::int64_t> (value,
                                                       std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
}
