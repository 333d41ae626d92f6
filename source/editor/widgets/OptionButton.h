#pragma once

#include "editor/HouseTypeface.h"
#include "editor/widgets/DrawState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** What the four kinds of option button share: a radio-style button that paints a
    dark face, an outline (grey when off, orange when on), a white veil while the mouse
    is over it or presses it, and its text in the house typeface.

    Its look is decided by `drawState` alone, never by juce::Button's own mouse state.
    Within a radio group (`radioGroup` not 0) a click on a button that is off turns off
    its siblings of exactly the same class under the same parent and turns it on; a
    click never turns a radio button off. The group is managed here: no juce::Button
    listener, juce::Button::onClick or juce::Button radio group is used, and the
    juce::Button toggle state only mirrors `toggled`.
*/
class OptionButton : public juce::Button, public juce::ChangeBroadcaster
{
public:
    ~OptionButton() override;

    /** Sets `toggled` and the look onNormal or offNormal, whether or not the button is
        active: a caller keeping it inactive calls setActive (false) again afterwards. */
    void setToggle (bool on, juce::NotificationType notification);

    /** Makes the button follow the mouse again (onNormal or offNormal by `toggled`),
        or ignore it with the inactive look (disabledOn or disabledOff). */
    void setActive (bool shouldBeActive);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void enablementChanged() override;

    /** Called at the end of every click the button accepts, also on a radio button that
        was already on. This is the button's own handler: it hides juce::Button::onClick,
        which nothing here sets (only a toggle with a notification would call it). */
    std::function<void()> onClick;
    int drawState = DrawState::offNormal;
    bool toggled = false;
    bool clickTogglesState = true;
    int radioGroup = 0;
    juce::String text;
    bool active = true;
    std::unique_ptr<juce::Drawable> outline;
    std::unique_ptr<juce::Drawable> veil;

protected:
    /** The sizes that differ between the kinds: the outline and veil are rendered into
        square images of the given sides and drawn into squares centred on the button. */
    struct Look
    {
        int outlineImageSide;
        float outlineSquare;
        int veilImageSide;
        float veilSquare;
        float textHeight; // as a proportion of the button's height
    };

    OptionButton (const juce::String& buttonText, const Look& look, std::unique_ptr<juce::Drawable> outlineShape, std::unique_ptr<juce::Drawable> veilShape);

    /** The face to draw now. */
    virtual const juce::Image& currentFace() const = 0;

private:
    void setDrawState (int newState);
    void turnOnInGroup();
    void turnOffAsSibling();
    void paintOutline (juce::Graphics&, float w, float h) const;
    void paintVeil (juce::Graphics&, float w, float h) const;
    void paintText (juce::Graphics&) const;

    Look look;
    juce::SharedResourcePointer<HouseTypeface> houseTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptionButton)
};
