#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

/** Turns bytes from outside (files, project blobs, network replies) into text.

    JUCE's UTF-8 iteration trusts the lead byte of a sequence and steps over the
    bytes it announces without looking at them, so a string holding a broken
    sequence at its end is read past its terminating zero by the XML reader and
    by the tokenisers. Such bytes must never become a juce::String. */
class TextDecoding
{
public:
    /** The text, or nothing when the bytes are not well-formed UTF-8 (an overlong
        form, a surrogate or a code point past U+10FFFF is not) or hold a zero byte. */
    static std::optional<juce::String> fromUtf8 (const void* data, size_t size);
};
