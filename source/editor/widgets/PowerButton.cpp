/*
 * Turns mouse events into a single drawState number, from which paint derives the ring, veil and
 * icon colour. `on` and `active` select that number through the DrawState functions, and
 * setDrawState repaints only when it changes. Only a mouse release notifies anyone, change
 * listeners first and onClick second; setToggle and setActive tell nobody.
 */
#include "editor/widgets/PowerButton.h"

#include "editor/widgets/ShapeMask.h"
#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

namespace
{
// Matches the whole name, including case. Any other name gives no icon, and paint then draws the
// switch without one.
std::unique_ptr<juce::Drawable> iconFor (const juce::String& name)
{
    if (name == "icon_power.svg")
        return WidgetAssets::shape (BinaryData::icon_power_svg, BinaryData::icon_power_svgSize);

    if (name == "icon_edgy.svg")
        return WidgetAssets::shape (BinaryData::icon_edgy_svg, BinaryData::icon_edgy_svgSize);

    if (name == "icon_smooth.svg")
        return WidgetAssets::shape (BinaryData::icon_smooth_svg, BinaryData::icon_smooth_svgSize);

    return nullptr;
}
} // namespace

PowerButton::PowerButton (const juce::String& iconFileName)
    : faceOffImage (WidgetAssets::image (BinaryData::face_disc_even_png, BinaryData::face_disc_even_pngSize)),
      faceOnImage (WidgetAssets::image (BinaryData::face_disc_shaded_png, BinaryData::face_disc_shaded_pngSize)),
      iconName (iconFileName),
      ring (WidgetAssets::shape (BinaryData::ring_svg, BinaryData::ring_svgSize)),
      disc (WidgetAssets::shape (BinaryData::disc_svg, BinaryData::disc_svgSize)),
      icon (iconFor (iconFileName))
{
    setSize (35, 35);
}

PowerButton::~PowerButton() = default;

void PowerButton::setToggle (bool shouldBeOn)
{
    on = shouldBeOn;
    setDrawState (DrawState::normal (on));
}

void PowerButton::setActive (bool shouldBeActive)
{
    active = shouldBeActive;
    // `on` is kept while the switch is inactive, so activating it again brings back the look that
    // fits.
    setDrawState (shouldBeActive ? DrawState::normal (on) : DrawState::inactive (on));
}

void PowerButton::mouseEnter (const juce::MouseEvent&)
{
    if (active)
        setDrawState (DrawState::over (on));
}

void PowerButton::mouseExit (const juce::MouseEvent&)
{
    if (active)
        setDrawState (DrawState::normal (on));
}

void PowerButton::mouseDown (const juce::MouseEvent&)
{
    if (active)
        setDrawState (DrawState::down (on));
}

// `on` flips before anyone is told, so listeners and onClick both read the new value: a switch
// that was off is already on, with its hovered look, when they run. If the switch became inactive
// during the press, the release changes nothing.
void PowerButton::mouseUp (const juce::MouseEvent&)
{
    if (! active)
        return;

    on = ! on;
    setDrawState (DrawState::over (on));
    sendSynchronousChangeMessage();

    // A copy, so that a handler may reassign onClick while it runs.
    if (auto handler = onClick)
        handler();
}

void PowerButton::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // A square of side 21.7 centred on the button: at 35 x 35 its corner is at 17.5 - 10.85 =
    // 6.65.
    const juce::Rectangle<float> square (w / 2 - 10.85f, h / 2 - 10.85f, 21.7f, 21.7f);

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (getLocalBounds());

    // The off face appears only with faceByState set and an off look; otherwise the on face serves
    // both states.
    const auto& face = faceByState && ! DrawState::isOn (drawState) ? faceOffImage : faceOnImage;

    if (face.isValid())
        g.drawImage (face, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    const auto strength = ringAlwaysOpaque ? 1.0f : DrawState::outlineStrength (drawState);
    // The gradient spans the whole button, not the ring's square, so the ring shows only the
    // middle stretch of it.
    const auto gradient = ShapeMask::diagonal (DrawState::outlineStart (drawState), DrawState::outlineEnd (drawState), w, h, strength);
    ShapeMask::fill (g, ShapeMask::render (ring.get(), 21, 21), square, gradient, juce::RectanglePlacement::stretchToFit);

    // The disc is rendered at 42 x 42 and drawn down to 21.7. A zero opacity skips that rendering
    // altogether.
    if (const auto opacity = DrawState::veilOpacity (drawState); opacity > 0.0f)
        ShapeMask::fill (g, ShapeMask::render (disc.get(), 42, 42), square, ShapeMask::veil (opacity), juce::RectanglePlacement::stretchToFit);

    if (icon != nullptr)
    {
        const auto side = iconName.contains ("edgy") || iconName.contains ("smooth") ? 11.5f : 10.9f;
        // ShapeMask::fill leaves its fill, with that fill's opacity, set on g; this makes it
        // opaque again before the icon.
        g.setOpacity (1.0f);
        ShapeMask::recoloured (*icon, DrawState::textColour (drawState))->drawWithin (g, { w / 2 - side / 2, h / 2 - side / 2, side, side }, juce::RectanglePlacement::centred, 1.0f);
    }
}

void PowerButton::setDrawState (int newState)
{
    if (drawState != newState)
    {
        drawState = newState;
        repaint();
    }
}
