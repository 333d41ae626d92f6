#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

/** Numbers in exactly the text that juce::var gives them (integers in decimal, a
    whole double with one decimal place, other doubles without trailing zeros), so
    that what we write reads like what JUCE's trees write; but formatted without
    JUCE's stream, which costs about a microsecond a number. */
class NumberText
{
public:
    /** Enough for any double or 64-bit integer, with room to spare. */
    static constexpr size_t maxLength = 48;

    /** Writes the text of `value` into `buffer` (not terminated) and returns its length. */
    static size_t write (char* buffer, double value) noexcept;
    static size_t write (char* buffer, juce::int64 value) noexcept;

    static juce::String of (double value);
    static juce::String of (juce::int64 value);

private:
    static size_t shorten (char* text, size_t length) noexcept;
};
