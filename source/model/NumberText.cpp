/*
 * Turns doubles and 64-bit integers into text with std::to_chars. For a double, the size picks the
 * form: scientific for very small and very large values, one decimal place for whole ones,
 * otherwise fixed with places that depend on the magnitude. Except for whole numbers and NaN, the
 * result then passes through shorten, which trims it in place and returns the new length. The text
 * carries no terminator, so that length must travel with the buffer.
 */
#include "model/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace
{
size_t fixed (char* buffer, double value, int decimalPlaces) noexcept
{
    const auto result = std::to_chars (buffer, buffer + NumberText::maxLength, value, std::chars_format::fixed, decimalPlaces);
    return static_cast<size_t> (result.ptr - buffer);
}

size_t scientific (char* buffer, double value) noexcept
{
    const auto result = std::to_chars (buffer, buffer + NumberText::maxLength, value, std::chars_format::scientific, 15);
    return static_cast<size_t> (result.ptr - buffer);
}

/** JUCE prints doubles between 1e-5 and 1e6 with about 16 significant digits, fixed. */
int decimalPlacesFor (double magnitude) noexcept
{
    // The places grow as the value shrinks, to keep 16 significant digits: 123.4 gets 13 places
    // after its 3 digits, and 0.05 gets 17, of which the first is a zero.
    if (magnitude < 1.0)
    {
        if (magnitude >= 1.0e-1)
            return 16;
        if (magnitude >= 1.0e-2)
            return 17;
        if (magnitude >= 1.0e-3)
            return 18;
        if (magnitude >= 1.0e-4)
            return 19;
        return 20;
    }

    if (magnitude < 1.0e1)
        return 15;
    if (magnitude < 1.0e2)
        return 14;
    if (magnitude < 1.0e3)
        return 13;
    if (magnitude < 1.0e4)
        return 12;
    if (magnitude < 1.0e5)
        return 11;
    return 10;
}
} // namespace

size_t NumberText::write (char* buffer, double value) noexcept
{
    // Zero takes the scientific path too: "0.000000000000000e+00" comes back from shorten as
    // "0.0".
    const auto magnitude = std::abs (value);

    // Not a number falls through every comparison, as in JUCE, and prints as "nan".
    if (magnitude >= 1.0e6 || magnitude <= 1.0e-5)
        return shorten (buffer, scientific (buffer, value));

    // Must come before the cast to int below, which is undefined for NaN; the magnitude is under
    // 1e6 by then, so other values fit.
    if (std::isnan (value))
        return fixed (buffer, value, 10);

    if (static_cast<double> (static_cast<int> (value)) == value)
        return fixed (buffer, value, 1);

    return shorten (buffer, fixed (buffer, value, decimalPlacesFor (magnitude)));
}

size_t NumberText::write (char* buffer, juce::int64 value) noexcept
{
    const auto result = std::to_chars (buffer, buffer + maxLength, value);
    return static_cast<size_t> (result.ptr - buffer);
}

juce::String NumberText::of (double value)
{
    char buffer[maxLength];
    return juce::String (buffer, write (buffer, value));
}

juce::String NumberText::of (juce::int64 value)
{
    char buffer[maxLength];
    return juce::String (buffer, write (buffer, value));
}

size_t NumberText::shorten (char* text, size_t length) noexcept
{
    // JUCE's own shortening, step for step: trailing zeros of the fraction go (one
    // stays after the point), and so do the exponent's plus sign and leading zeros,
    // or the whole exponent when it is zero.
    const auto* const start = text;
    const auto* const end = text + length;
    auto trimStart = end;
    auto trimEnd = trimStart;
    auto exponentTrimStart = end;
    auto exponentTrimEnd = exponentTrimStart;
    char current = '\0';

    for (auto c = end - 1; c > start; --c)
    {
        current = *c;

        // Only a zero that touches the run joins it, so in "1.0500" the zero before the 5 stays.
        if (current == '0' && c + 1 == trimStart)
        {
            --trimStart;
        }
        else if (current == '.')
        {
            if (trimStart == c + 1 && trimStart != end && *trimStart == '0')
                ++trimStart;

            break;
        }
        else if (current == 'e' || current == 'E')
        {
            auto next = c + 1;

            if (next != end)
            {
                if (*next == '-')
                    ++next;

                exponentTrimStart = next;

                if (next != end && *next == '+')
                    ++next;

                exponentTrimEnd = next;
            }

            // For "e+06" the range to remove becomes "+0", which leaves "e6"; for "e-07" it is the
            // "0" alone.
            while (next != end && *next++ == '0')
                exponentTrimEnd = next;

            if (exponentTrimEnd == end)
                exponentTrimStart = c;

            // The run starts anew before the exponent, since zeros counted so far belong to the
            // exponent, as in "e+10".
            trimStart = c;
            trimEnd = trimStart;
        }
    }

    // Zeros count only if the scan stopped at a point; "inf" has neither point nor exponent and
    // stays as it is.
    if (! ((trimStart != trimEnd && current == '.') || exponentTrimStart != exponentTrimEnd))
        return length;

    // The pieces to keep, in order; each removed range lies after the one before.
    char shortened[maxLength];
    size_t kept = 0;
    const auto keep = [&] (const char* from, const char* to)
    {
        std::memcpy (shortened + kept, from, static_cast<size_t> (to - from));
        kept += static_cast<size_t> (to - from);
    };

    if (trimStart == trimEnd)
    {
        keep (start, exponentTrimStart);
        keep (exponentTrimEnd, end);
    }
    else if (exponentTrimStart == exponentTrimEnd)
    {
        keep (start, trimStart);
        keep (trimEnd, end);
    }
    else if (trimEnd == exponentTrimStart)
    {
        // The whole exponent goes here and the two gaps touch, so nothing between them is kept.
        keep (start, trimStart);
        keep (exponentTrimEnd, end);
    }
    else
    {
        // Two separate gaps with the "e" between them: "1.500000000000000e+06" becomes "1.5e6".
        keep (start, trimStart);
        keep (trimEnd, exponentTrimStart);
        keep (exponentTrimEnd, end);
    }

    std::memcpy (text, shortened, kept);
    return kept;
}
