/*
 * Turns the single state int of a button into the values its painting needs, without keeping
 * anything itself. The first functions pick a state from an event and the on/off flag; the others
 * map that state back to colours and strengths. isOn decides between the accent and grey outline
 * ends.
 */
#include "editor/widgets/DrawState.h"

#include "editor/widgets/HouseColours.h"

bool DrawState::isOn (int state)
{
    return state == onNormal || state == onOver || state == onDown || state == disabledOn;
}

int DrawState::normal (bool on)
{
    return on ? onNormal : offNormal;
}

int DrawState::over (bool on)
{
    return on ? onOver : offOver;
}

int DrawState::down (bool on)
{
    return on ? onDown : offDown;
}

int DrawState::inactive (bool on)
{
    return on ? disabledOn : disabledOff;
}

float DrawState::outlineStrength (int state)
{
    // A resting off button gets half strength, both inactive states a quarter, and the remaining
    // five full strength.
    if (state == offNormal)
        return 0.5f;

    return state == disabledOff || state == disabledOn ? 0.25f : 1.0f;
}

float DrawState::veilOpacity (int state)
{
    if (state == offOver || state == onOver)
        return 0.1f;

    return state == offDown || state == onDown ? 0.2f : 0.0f;
}

juce::Colour DrawState::textColour (int state)
{
    switch (state)
    {
        case offNormal:
            return HouseColours::restingText;
        case onNormal:
            return HouseColours::litText;
        case disabledOff:
        case disabledOn:
            return HouseColours::faintWhite;
        default:
            // Hovered and pressed states land here, on or off alike.
            return juce::Colours::white;
    }
}

juce::Colour DrawState::outlineStart (int state)
{
    return isOn (state) ? HouseColours::accentStart : HouseColours::offOutlineStart;
}

juce::Colour DrawState::outlineEnd (int state)
{
    return isOn (state) ? HouseColours::accentEnd : HouseColours::offOutlineEnd;
}
