/*
 * Draws a caption into an image of twice its size and scales that down, choosing the colour at
 * each paint from the hover, custom colour and active flags. The setters and mouse handlers only
 * change those flags and ask for a repaint. A press runs the owner's handler directly, without
 * waiting for the release.
 */
#include "editor/widgets/FeatureLabel.h"

FeatureLabel::FeatureLabel (const juce::String& caption, const juce::Font& captionFont, juce::Justification placement)
    : text (caption),
      font (captionFont),
      justification (placement)
{
}

FeatureLabel::~FeatureLabel() = default;

void FeatureLabel::setColour (juce::Colour colour)
{
    customColour = colour;
    hasCustomColour = true;
    repaint();
}

void FeatureLabel::setActive (bool shouldBeActive)
{
    if (active != shouldBeActive)
    {
        active = shouldBeActive;
        repaint();
    }
}

juce::Colour FeatureLabel::currentColour() const
{
    // The order is the priority: hover beats the custom colour, which beats the active flag.
    // Testing clickable as well keeps a leftover hovered flag from lighting a label that is no
    // longer clickable.
    if (clickable && hovered)
        return juce::Colours::white;

    if (hasCustomColour)
        return customColour;

    return active ? juce::Colours::white : juce::Colour (0xff83838a);
}

void FeatureLabel::mouseEnter (const juce::MouseEvent&)
{
    if (clickable)
        setHovered (true);
}

void FeatureLabel::mouseExit (const juce::MouseEvent&)
{
    if (clickable)
        setHovered (false);
}

void FeatureLabel::mouseDown (const juce::MouseEvent&)
{
    if (! clickable)
        return;

    // The handler may empty onClick while it runs (the "OFFLINE MODE" label's ends
    // offline mode, which clears the label's handler): run a copy, so that the
    // function running is not the one destroyed.
    if (auto handler = onClick)
        handler();
}

void FeatureLabel::paint (juce::Graphics& g)
{
    const auto width = (int) (2.0f * (float) getWidth());
    const auto height = (int) (2.0f * (float) getHeight());

    // An image needs at least one pixel each way, so an unsized label draws nothing.
    if (width < 1 || height < 1)
        return;

    juce::Image doubled (juce::Image::ARGB, width, height, true);

    {
        juce::Graphics dg (doubled);
        dg.setColour (currentColour());
        // The font doubles with the image: 14 high becomes 28 here and 14 again once drawn down.
        // The limits keep the height positive and bounded.
        dg.setFont (font.withHeight (juce::jlimit (0.1f, 10000.0f, 2.0f * font.getHeight())));
        dg.drawText (text, doubled.getBounds(), justification, true);
    }

    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (doubled, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

void FeatureLabel::setHovered (bool isHovered)
{
    if (hovered != isHovered)
    {
        hovered = isHovered;
        repaint();
    }
}
