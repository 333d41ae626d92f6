#include "model/TextDecoding.h"

#include <cstring>
#include <limits>

namespace
{
bool isContinuation (unsigned char byte) noexcept { return (byte & 0xc0) == 0x80; }

/** The length of the well-formed sequence that starts at `bytes`, or 0. The
    second byte's range refuses overlong forms, surrogates and code points past
    U+10FFFF: JUCE decodes an overlong form (0xc0 0x8a is a newline) but counts
    and copies the bytes as if it were the short one, and writes past the end of
    what it allocated. */
size_t sequenceLength (const unsigned char* bytes, size_t available) noexcept
{
    const auto lead = bytes[0];

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    unsigned char lowest = 0x80, highest = 0xbf;

    // clang-format off
    if (lead >= 0xc2 && lead <= 0xdf)      length = 2;
    else if (lead == 0xe0)                 { length = 3; lowest = 0xa0; }
    else if (lead == 0xed)                 { length = 3; highest = 0x9f; }
    else if (lead >= 0xe1 && lead <= 0xef) length = 3;
    else if (lead == 0xf0)                 { length = 4; lowest = 0x90; }
    else if (lead == 0xf4)                 { length = 4; highest = 0x8f; }
    else if (lead >= 0xf1 && lead <= 0xf3) length = 4;
    else                                   return 0;
    // clang-format on

    if (available < length || bytes[1] < lowest || bytes[1] > highest)
        return 0;

    for (size_t i = 2; i < length; ++i)
        if (! isContinuation (bytes[i]))
            return 0;

    return length;
}

bool isWellFormedUtf8 (const unsigned char* bytes, size_t size) noexcept
{
    for (size_t position = 0; position < size;)
    {
        const auto length = sequenceLength (bytes + position, size - position);

        if (length == 0)
            return false;

        position += length;
    }

    return true;
}
} // namespace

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

    if (! isWellFormedUtf8 (reinterpret_cast<const unsigned char*> (bytes), size))
        return std::nullopt;

    return juce::String::fromUTF8 (bytes, static_cast<int> (size));
}
