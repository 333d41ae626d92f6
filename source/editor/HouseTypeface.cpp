/*
 * Makes the embedded font into a typeface at construction and hands it out, with a plain font as
 * fallback. A static counter can hide the typeface from all holders at once.
 */
#include "editor/HouseTypeface.h"

#include <BinaryData.h>

#include <cstring>

// A count, not a flag, so nested scopes work: the typeface returns when the last one ends.
int HouseTypeface::unavailableScopes = 0;

HouseTypeface::HouseTypeface()
    : typeface (fromFontData (BinaryData::Montserrat_500Medium_ttf, (size_t) BinaryData::Montserrat_500Medium_ttfSize))
{
}

juce::Typeface::Ptr HouseTypeface::getTypeface() const
{
    return unavailableScopes > 0 ? nullptr : typeface;
}

juce::Font HouseTypeface::font (float height) const
{
    const auto limited = juce::jlimit (0.1f, 10000.0f, height);

    if (auto face = getTypeface())
        return juce::Font (face).withHeight (limited);

    return juce::Font (limited, juce::Font::plain);
}

juce::Typeface::Ptr HouseTypeface::fromFontData (const void* data, size_t size)
{
    // Twelve bytes is the length of an sfnt header; the check also keeps the 4-byte comparison
    // within the data.
    if (data == nullptr || size < 12)
        return nullptr;

    // The sfnt version tags of TrueType, OpenType with CFF outlines, old Apple
    // TrueType and font collections.
    static const char* const tags[] = { "\x00\x01\x00\x00", "OTTO", "true", "ttcf" };

    // memcmp is needed because the first tag begins with a zero byte, where a string comparison
    // would stop.
    for (const auto* tag : tags)
        if (std::memcmp (data, tag, 4) == 0)
            return juce::Typeface::createSystemTypefaceFor (data, size);

    return nullptr;
}

HouseTypeface::ScopedUnavailable::ScopedUnavailable()
{
    ++unavailableScopes;
}

HouseTypeface::ScopedUnavailable::~ScopedUnavailable()
{
    --unavailableScopes;
}
