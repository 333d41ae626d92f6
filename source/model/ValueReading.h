#pragma once

#include <juce_core/juce_core.h>

/** The one reader of numbers that come from outside: project files, the library
    file, service replies and request strings.

    Texts are read as juce::String reads them (leading white space, an optional
    sign, the digits that follow; a text that is no number gives 0), but never
    with undefined behaviour: integers saturate instead of overflowing, and an
    exponent of any length gives the infinity or zero it stands for.
*/
namespace ValueReading
{
/** The leading decimal integer of a text: optional white space and sign, then the
    digits up to the first other character; 0 without digits; saturated. */
juce::int64 leadingInteger64 (const juce::String& text) noexcept;
/** leadingInteger64, saturated to int. */
int leadingInteger (const juce::String& text) noexcept;
/** The leading decimal number of a text as juce::String::getDoubleValue reads it:
    "nan", "inf" and numbers beyond the range of double are not finite. */
double leadingDouble (const juce::String& text);

/** A value of a juce::var, as juce::var converts it (a text without a "+" sign,
    as JUCE has it), saturated to the target's range. Doubles that are not finite
    read as 0. */
juce::int64 toInt64 (const juce::var& v);
int toInt (const juce::var& v);
double toDouble (const juce::var& v);
/** True for a non-zero number, or a text that reads as one or says "true" or "yes". */
bool toBool (const juce::var& v);
} // namespace ValueReading
