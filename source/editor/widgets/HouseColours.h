#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colours that recur across the window. */
struct HouseColours
{
    /** The orange accent gradient. */
    static inline const juce::Colour accentStart { 0xfffb960b };
    static inline const juce::Colour accentEnd { 0xffffc20f };

    /** Outlines of buttons that are off. */
    static inline const juce::Colour offOutlineStart { 0xff666666 };
    static inline const juce::Colour offOutlineEnd { 0xff999999 };

    /** The text of a control that is lit and of one that is not pressed. */
    static inline const juce::Colour litText { 0xffe6e6e6 };
    static inline const juce::Colour restingText { 0xffb3b3b3 };

    /** Text and icons of inactive controls: white, almost invisible. */
    static inline const juce::Colour faintWhite { 0x1affffff };
};
