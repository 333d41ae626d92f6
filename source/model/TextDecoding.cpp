#include "model/TextDecoding.h"

#include <cstring>
#include <limits>

std::optional<juce::String> TextDecoding::fromUtf8 (const void* data, size_t size)
{
    if (size == 0)
        return juce::String();

    if (data == nullptr || size > static_cast<size_t> (std::numeric_limits<int>::max()))
        return std::nullopt;

    const auto* bytes = static_cast<const char*> (data);

    // isValidString stops at a zero byte, so one inside the text must be refused here.
    if (std::memchr (bytes, 0, size) != nullptr)
        return std::nullopt;

    const auto length = static_cast<int> (size);

    if (! juce::CharPointer_UTF8::isValidString (bytes, length))
        return std::nullopt;

    return juce::String::fromUTF8 (bytes, length);
}
