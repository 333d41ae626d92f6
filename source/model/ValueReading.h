#pragma once

#include <juce_core/juce_core.h>

/** Readers for values that come from outside: project files, the library file.

    They follow the juce::var rules (a text is read like juce::String::getIntValue /
    getDoubleValue: leading white space, an optional minus sign, the digits that
    follow; a text that is no number gives 0), but never invoke undefined behaviour:
    integer texts saturate instead of overflowing, doubles out of the target range
    are clamped, and non-finite values ("nan", "inf", "1e400") read as 0.
*/
namespace ValueReading
{
juce::int64 toInt64 (const juce::var& v) noexcept;
int toInt (const juce::var& v) noexcept;
double toDouble (const juce::var& v) noexcept;
/** The leading decimal integer of a text: optional white space and sign, then the
    digits up to the first other character; 0 without digits; saturated to int. */
int leadingInteger (const juce::String& text) noexcept;
/** True for a non-zero number, or a text that reads as one or says "true" or "yes". */
bool toBool (const juce::var& v);
} // namespace ValueReading
