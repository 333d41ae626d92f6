#pragma once

#include "editor/HouseTypeface.h"
#include "editor/widgets/DrawState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The key dropdown, and what the mode and octave dropdowns share with it: a pill
    that shows a text, an orange outline open at the bottom, three small grip bars and
    a white veil while the mouse is over it or presses it. A release over it calls
    `onClick`, which opens the menu; the owner sets `drawState` back to onNormal when
    the menu closes and sets the text.

    A dropdown only uses onNormal, onOver and onDown.
*/
class KeyDropdownButton : public juce::Component
{
public:
    KeyDropdownButton();
    ~KeyDropdownButton() override;

    /** Shows `newText`; repaints only when it differs from the text shown. */
    void setText (const juce::String& newText);

    /** Sets the look, repainting only on a change; the menu's result handler puts it
        back to onNormal. */
    void setDrawState (int newState);

    /** While disabled the mouse handlers do nothing; enabling a disabled dropdown
        gives it the onNormal look. This hides juce::Component::setEnabled and leaves
        the component's own enablement alone. */
    void setEnabled (bool shouldBeEnabled);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onClick;
    int drawState = DrawState::onNormal;
    bool enabled = true;
    juce::String text;
    juce::Image faceImage;
    std::unique_ptr<juce::Drawable> outline;
    std::unique_ptr<juce::Drawable> veil;
    std::unique_ptr<juce::Drawable> grip;

protected:
    /** The sizes that differ between the three dropdowns. */
    struct Look
    {
        int outlineImageSide;
        float outlineSquare;
        int veilImageSide;
        float veilSquare;
        float textHeight; // as a proportion of the height
        float textInset; // kept clear at each end of the text area
        float gripHeight; // as a proportion of the height
        float gripRaise; // the grip strip's distance from the bottom edge
    };

    struct Assets
    {
        juce::Image face;
        std::unique_ptr<juce::Drawable> outline, veil, grip;
    };

    KeyDropdownButton (const juce::String& initialText, const Look& look, Assets assets);

private:
    void paintOutline (juce::Graphics&, float w, float h) const;
    void paintVeil (juce::Graphics&, float w, float h) const;
    void paintText (juce::Graphics&, float w, float h) const;
    void paintGrip (juce::Graphics&, float w, float h) const;

    Look look;
    juce::SharedResourcePointer<HouseTypeface> houseTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyDropdownButton)
};
