/*
 * Runs a toggle or radio button on its own flags: toggled and active hold the facts, and drawState
 * holds the look derived from them. The mouse handlers replace those of juce::Button without
 * calling them, so mouseUp does the toggling and tells the listeners itself. Each change of
 * toggled is copied to juce::Button's toggle state, which must stay in step. Painting reads only
 * drawState for its colours and strengths.
 */
#include "editor/widgets/OptionButton.h"

#include "editor/widgets/ShapeMask.h"

#include <typeinfo>

OptionButton::OptionButton (const juce::String& buttonText, const Look& buttonLook, std::unique_ptr<juce::Drawable> outlineShape, std::unique_ptr<juce::Drawable> veilShape)
    : juce::Button (buttonText),
      text (buttonText),
      outline (std::move (outlineShape)),
      veil (std::move (veilShape)),
      look (buttonLook)
{
    // The look shows no keyboard focus, and taking the focus would repaint the button
    // without any change to it.
    setWantsKeyboardFocus (false);
}

OptionButton::~OptionButton() = default;

void OptionButton::setToggle (bool on, juce::NotificationType notification)
{
    // Stored before the base class is told, so a listener called from setToggleState already reads
    // the new value.
    toggled = on;
    juce::Button::setToggleState (on, notification);
    setDrawState (DrawState::normal (on));
}

void OptionButton::setActive (bool shouldBeActive)
{
    active = shouldBeActive;
    juce::Component::setEnabled (shouldBeActive);
    // toggled survives being inactive: an on button goes to disabledOn (7) and returns to onNormal
    // (3).
    setDrawState (shouldBeActive ? DrawState::normal (toggled) : DrawState::inactive (toggled));
}

void OptionButton::mouseEnter (const juce::MouseEvent&)
{
    if (active)
        setDrawState (DrawState::over (toggled));
}

void OptionButton::mouseExit (const juce::MouseEvent&)
{
    if (active)
        setDrawState (DrawState::normal (toggled));
}

void OptionButton::mouseDown (const juce::MouseEvent&)
{
    if (active)
        setDrawState (DrawState::down (toggled));
}

void OptionButton::mouseUp (const juce::MouseEvent&)
{
    if (! active)
        return;

    // Without clickTogglesState a press changes only the look, but the messages below still go
    // out.
    if (clickTogglesState)
    {
        // Group 0 means no group, and each click flips the button. In a group a click can only
        // turn a button on, so clicking the lit one leaves it lit.
        if (radioGroup == 0)
        {
            toggled = ! toggled;
            juce::Button::setToggleState (toggled, juce::dontSendNotification);
        }
        else if (! toggled)
        {
            turnOnInGroup();
        }
    }

    // This reads toggled after the change: an off button goes from offDown (2) to onOver (4).
    setDrawState (DrawState::over (toggled));
    // Change listeners run to the end before onClick is called, and both see the new toggle state.
    sendSynchronousChangeMessage();

    // A copy, so that a handler may reassign onClick while it runs.
    if (auto handler = onClick)
        handler();
}

void OptionButton::mouseDrag (const juce::MouseEvent&)
{
    // juce::Button would track its own state here and repaint; the look follows
    // drawState alone.
}

void OptionButton::enablementChanged()
{
    // As mouseDrag: setActive has already set the look.
}

// The hover and press flags of juce::Button are ignored, so both paint entry points give the same
// picture.
void OptionButton::paintButton (juce::Graphics& g, bool, bool)
{
    paint (g);
}

void OptionButton::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (getLocalBounds());

    // The reference from currentFace lives through the whole if statement; an invalid picture is
    // skipped and the other layers are still drawn.
    if (const auto& face = currentFace(); face.isValid())
        g.drawImage (face, getLocalBounds().toFloat(), juce::RectanglePlacement::centred);

    paintOutline (g, w, h);
    paintVeil (g, w, h);
    paintText (g);
}

void OptionButton::paintOutline (juce::Graphics& g, float w, float h) const
{
    const auto side = look.outlineImageSide;
    const auto mask = ShapeMask::render (outline.get(), side, side);
    // The strength depends on the state, so the same mask serves a full, half or quarter outline.
    const auto gradient = ShapeMask::diagonal (DrawState::outlineStart (drawState), DrawState::outlineEnd (drawState), w, h, DrawState::outlineStrength (drawState));
    const auto square = look.outlineSquare;

    ShapeMask::fill (g, mask, { w / 2 - square / 2, h / 2 - square / 2, square, square }, gradient);
}

void OptionButton::paintVeil (juce::Graphics& g, float w, float h) const
{
    const auto opacity = DrawState::veilOpacity (drawState);

    // Normal and inactive states have no veil, which also saves rendering its mask.
    if (opacity <= 0.0f)
        return;

    const auto side = look.veilImageSide;
    const auto square = look.veilSquare;
    ShapeMask::fill (g, ShapeMask::render (veil.get(), side, side), { w / 2 - square / 2, h / 2 - square / 2, square, square }, ShapeMask::veil (opacity));
}

void OptionButton::paintText (juce::Graphics& g) const
{
    if (text.isEmpty())
        return;

    g.setFont (houseTypeface->font (look.textHeight * (float) getHeight()));
    g.setColour (DrawState::textColour (drawState));
    g.drawFittedText (text, 0, 0, getWidth(), getHeight(), juce::Justification::centred, 1);
}

// Every change of look in this class passes through here, so repeated events with the same state
// cost no repaint.
void OptionButton::setDrawState (int newState)
{
    if (drawState != newState)
    {
        drawState = newState;
        repaint();
    }
}

void OptionButton::turnOnInGroup()
{
    // Without a parent there are no siblings to turn off, and the button simply turns on.
    if (auto* parent = getParentComponent())
    {
        for (auto* child : parent->getChildren())
        {
            auto* sibling = dynamic_cast<OptionButton*> (child);

            // The cast accepts any kind of OptionButton, while typeid demands exactly the same
            // class. Two different subclasses under one parent can therefore use the same group
            // number without switching each other off.
            if (sibling != nullptr && sibling != this && typeid (*sibling) == typeid (*this) && sibling->radioGroup == radioGroup)
                sibling->turnOffAsSibling();
        }
    }

    // The siblings are already off here, so two members of the group are not lit at once by this
    // call.
    toggled = true;
    juce::Button::setToggleState (true, juce::dontSendNotification);
}

void OptionButton::turnOffAsSibling()
{
    // As setToggle (false), except that an inactive sibling keeps its inactive look.
    toggled = false;
    // The sibling sends no message and its onClick does not run; only the clicked button reports
    // the change, from mouseUp.
    juce::Button::setToggleState (false, juce::dontSendNotification);
    setDrawState (active ? DrawState::offNormal : DrawState::disabledOff);
}
