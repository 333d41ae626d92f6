#pragma once

#include "editor/widgets/DrawState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The window's circular on/off switch: a dark disc face, a ring (grey when off,
    orange when on), a white veil while the mouse is over it or presses it, and its
    icon: the power symbol ("icon_power.svg"), a saw ("icon_edgy.svg") or a sine
    ("icon_smooth.svg"). Every click flips `on`. The look is decided by `drawState`.
*/
class PowerButton : public juce::Component, public juce::ChangeBroadcaster
{
public:
    explicit PowerButton (const juce::String& iconFileName);
    ~PowerButton() override;

    /** Sets `on` and the look onNormal or offNormal, whether or not the switch is
        active: a caller keeping it inactive calls setActive (false) again afterwards. */
    void setToggle (bool shouldBeOn);

    /** Makes the switch follow the mouse again, or ignore it with the inactive look.
        It leaves juce::Component's own enablement alone. */
    void setActive (bool shouldBeActive);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onClick;
    int drawState = DrawState::offNormal;
    bool on = false;
    bool active = true;
    bool ringAlwaysOpaque = false;
    bool faceByState = false;
    juce::Image faceOffImage;
    juce::Image faceOnImage;
    juce::String iconName;
    std::unique_ptr<juce::Drawable> ring;
    std::unique_ptr<juce::Drawable> disc;
    std::unique_ptr<juce::Drawable> icon;

private:
    void setDrawState (int newState);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PowerButton)
};
