/*
 * Draws a wordmark through a cached mask and runs it as a push button with three looks. Mouse
 * events move state->drawState between them, and each change repaints. A press holds its look
 * until mouseUp, which settles on hovered or normal before onClick runs. paint obtains the mask
 * from maskFor, so hovering does not render the lettering again.
 */
#include "editor/widgets/TavrenholmLogoButton.h"

#include "editor/widgets/ReleasePoint.h"
#include "editor/widgets/ShapeMask.h"
#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

namespace
{
constexpr int normal = 0;
constexpr int hovered = 1;
constexpr int pressed = 2;

// Ends of the grey gradient, from the top left corner to the bottom right.
const juce::Colour shapeStart { 0xff747474 };
const juce::Colour shapeEnd { 0xff5f5f5f };
} // namespace

TavrenholmLogoButton::TavrenholmLogoButton()
    : state (std::make_unique<LogoButtonState>())
{
    state->drawable = WidgetAssets::shape (BinaryData::logo_tavrenholm_svg, BinaryData::logo_tavrenholm_svgSize);
}

TavrenholmLogoButton::~TavrenholmLogoButton() = default;

void TavrenholmLogoButton::setDrawState (int newState)
{
    if (state->drawState != newState)
    {
        state->drawState = newState;
        repaint();
    }
}

void TavrenholmLogoButton::mouseEnter (const juce::MouseEvent&)
{
    // Leaving or re-entering during a press must not end the pressed state, because mouseUp
    // accepts a release only while it holds.
    if (state->drawState != pressed)
        setDrawState (hovered);
}

void TavrenholmLogoButton::mouseExit (const juce::MouseEvent&)
{
    if (state->drawState != pressed)
        setDrawState (normal);
}

void TavrenholmLogoButton::mouseDown (const juce::MouseEvent&)
{
    setDrawState (pressed);
}

void TavrenholmLogoButton::mouseUp (const juce::MouseEvent& e)
{
    if (state->drawState != pressed)
        return;

    // Released over the button, the mouse is still over it.
    const auto releasedOver = ReleasePoint::liesOver (*this, e.getPosition());
    setDrawState (releasedOver ? hovered : normal);

    if (! releasedOver)
        return;

    // A copy runs, so a handler that replaces or clears onClick does not destroy itself.
    if (auto handler = onClick)
        handler();
}

void TavrenholmLogoButton::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // A missing picture gives an invalid mask, and nothing is drawn.
    const auto& shape = maskFor (2 * getWidth(), 2 * getHeight());

    if (! shape.isValid())
        return;

    const auto bounds = getLocalBounds().toFloat();
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // The mask has the button's proportions, so stretching it does not distort the lettering.
    ShapeMask::fill (g, shape, bounds, ShapeMask::diagonal (shapeStart, shapeEnd, w, h), juce::RectanglePlacement::stretchToFit);

    // The veil goes through the same mask, so it lightens the letters and not the space around
    // them; a press doubles its opacity from 0.1 to 0.2.
    if (state->drawState == hovered || state->drawState == pressed)
        ShapeMask::fill (g, shape, bounds, ShapeMask::veil (state->drawState == pressed ? 0.2f : 0.1f), juce::RectanglePlacement::stretchToFit);
}

// The mask is rendered again only when the drawable or the wanted size differs from last time. A
// 100 x 20 button asks for 200 x 40, and later repaints at that size reuse it.
const juce::Image& TavrenholmLogoButton::maskFor (int width, int height)
{
    // Rendered at twice the size and drawn down, so that the thin strokes stay smooth.
    if (maskSource != state->drawable.get() || mask.getWidth() != width || mask.getHeight() != height)
    {
        maskSource = state->drawable.get();
        mask = ShapeMask::render (maskSource, width, height);
    }

    return mask;
}
