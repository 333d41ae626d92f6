/*
 * Keeps two flags, hovered and pressed, that the mouse handlers change through setFlag, which
 * repaints on a change. Painting asks the subclass for currentColour and imageScale, recolours the
 * icon and draws it by way of a larger image. Subclasses normally answer currentColour by passing
 * their colours to pick.
 */
#include "editor/widgets/SvgIconButton.h"

#include "editor/widgets/ReleasePoint.h"
#include "editor/widgets/ShapeMask.h"

SvgIconButton::SvgIconButton (const void* svgData, size_t svgSize)
{
    if (svgData != nullptr && svgSize > 0)
        drawable = juce::Drawable::createFromImageData (svgData, svgSize);
}

SvgIconButton::~SvgIconButton() = default;

// Until this is called the colours are juce::Colour's transparent default, so a black icon does
// not show.
void SvgIconButton::setColours (juce::Colour normal, juce::Colour hover, juce::Colour pressedDown)
{
    normalColour = normal;
    hoverColour = hover;
    pressedColour = pressedDown;
    repaint();
}

juce::String SvgIconButton::getTooltip()
{
    return tooltip;
}

void SvgIconButton::mouseEnter (const juce::MouseEvent&)
{
    setFlag (hovered, true);
}

void SvgIconButton::mouseExit (const juce::MouseEvent&)
{
    setFlag (hovered, false);
}

void SvgIconButton::mouseDown (const juce::MouseEvent&)
{
    setFlag (pressed, true);
}

// The pressed look is cleared wherever the release happens, and before the handler runs. The
// handler is a copy, so it may replace onClick while running.
void SvgIconButton::mouseUp (const juce::MouseEvent& e)
{
    setFlag (pressed, false);

    if (onClick != nullptr && ReleasePoint::liesOver (*this, e.getPosition()))
        if (auto handler = onClick)
            handler();
}

void SvgIconButton::paint (juce::Graphics& g)
{
    if (drawable == nullptr)
        return;

    const auto icon = ShapeMask::recoloured (*drawable, currentColour());
    // A 20 x 20 button at scale 4 gets an 80 x 80 image; fractions of a pixel are cut off.
    juce::Image image (juce::Image::ARGB, (int) ((float) getWidth() * imageScale()), (int) ((float) getHeight() * imageScale()), true);

    if (! image.isValid())
        return;

    {
        // The enclosing block ends this context before `image` is drawn, so that drawing into it
        // has finished.
        juce::Graphics ig (image);
        icon->drawWithin (ig, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
}

juce::Colour SvgIconButton::pick (juce::Colour normal, juce::Colour hover, juce::Colour pressedDown) const
{
    // Pressed is tested first because both flags are usually set during a press.
    if (pressed)
        return pressedDown;

    return hovered ? hover : normal;
}

void SvgIconButton::setFlag (bool& flag, bool value)
{
    if (flag != value)
    {
        flag = value;
        repaint();
    }
}
