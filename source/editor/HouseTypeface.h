#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

/** The interface typeface: the Montserrat Medium font compiled into the plug-in, made
    into a juce::Typeface once and shared by everything in the window that draws text.

    Hold it as juce::SharedResourcePointer<HouseTypeface>: the first holder makes the
    typeface, the last one to go releases it, so it is made once however many widgets
    and windows use it, and nothing of it is left over when the plug-in is unloaded.
    Message thread only.
*/
class HouseTypeface
{
public:
    HouseTypeface();

    /** The typeface, or null when it could not be made. */
    juce::Typeface::Ptr getTypeface() const;

    /** The typeface at the given height, limited to 0.1 .. 10000; without the typeface,
        the default plain font at that height. */
    juce::Font font (float height) const;

    /** A typeface made from TrueType or OpenType data, or null when there is no data or
        it does not start like a font. The platform's loader is never handed such data:
        on Linux it never reports a failure and crashes on bytes that are not a font. */
    static juce::Typeface::Ptr fromFontData (const void* data, size_t size);

    /** While one of these exists, every holder answers as if the typeface could not be
        made: the way to see the fallback fonts, since the embedded font always loads. */
    class ScopedUnavailable
    {
    public:
        ScopedUnavailable();
        ~ScopedUnavailable();

        JUCE_DECLARE_NON_COPYABLE (ScopedUnavailable)
    };

private:
    juce::Typeface::Ptr typeface;
    static int unavailableScopes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HouseTypeface)
};
