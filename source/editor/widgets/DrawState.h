#pragma once

#include <juce_graphics/juce_graphics.h>

/** The look of the window's custom buttons, held in one int per button.

    The option and power buttons use every value; the dropdowns only onNormal, onOver
    and onDown; the undo, redo and feedback buttons offNormal, offOver and offDown while
    enabled and onNormal while disabled.
*/
struct DrawState
{
    enum : int
    {
        offNormal = 0,
        offOver = 1,
        offDown = 2,
        onNormal = 3,
        onOver = 4,
        onDown = 5,
        disabledOff = 6,
        disabledOn = 7
    };

    static bool isOn (int state);

    static int normal (bool on);
    static int over (bool on);
    static int down (bool on);
    static int inactive (bool on);

    /** How strongly an option button's outline or a switch's ring shows. */
    static float outlineStrength (int state);

    /** The opacity of the white veil over a hovered or pressed button; 0 for none. */
    static float veilOpacity (int state);

    /** The colour of an option button's text and of a switch's icon. */
    static juce::Colour textColour (int state);

    /** The outline's gradient ends: orange while on, grey while off. */
    static juce::Colour outlineStart (int state);
    static juce::Colour outlineEnd (int state);
};
