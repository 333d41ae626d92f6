/*
 * Draws a round button and, when it is dragged, writes the model's melody to a MIDI file and
 * starts an external drag of that file. The mouse handlers only set flags and repaint; paint turns
 * the flags into drawState, which the ring and veil painters read. loadAssets supplies the
 * pictures, and those still missing are skipped.
 */
#include "editor/widgets/DragAndDropButton.h"

#include "editor/MidiExport.h"
#include "editor/widgets/WidgetAssets.h"
#include "model/MelodyModel.h"

#include <BinaryData.h>

#include <algorithm>

namespace
{
// The picture scale applies to the width; the text and icon ratios apply to the height, except
// lineSpacingRatio, which applies to the line height. The two offsets are plain pixels and do not
// scale with the button.
constexpr float pictureScale = 0.8f;
constexpr float ringOpacity = 0.9f;
constexpr float veilOpacity = 0.1f;
constexpr float textHeightRatio = 0.152f;
constexpr float lineSpacingRatio = 0.85f;
constexpr float textAreaRatio = 0.55f;
constexpr float textOffset = 13.0f;
constexpr float iconHeightRatio = 0.133f;
constexpr float iconOffset = 5.0f;

const juce::Colour pressedRingStart { 0xfffb960b };
const juce::Colour pressedRingEnd { 0xffffc20f };
const juce::Colour ringStart { 0xff666666 };
const juce::Colour ringEnd { 0xff999999 };
const juce::Colour textColour { 0xffb0b0b0 };
const juce::Colour iconColour { 0xff707070 };

/** A copy of a black shape in white, fitted and centred at the given opacity into a
    cleared image of size x size pixels: a mask to paint a fill through. */
juce::Image whiteMask (const juce::Drawable& shape, int size, float opacity)
{
    // The image starts cleared, so everything outside the shape has zero alpha and takes no fill
    // later.
    juce::Image mask (juce::Image::ARGB, size, size, true);
    juce::Graphics g (mask);
    // Recolours a copy, because the caller's shape must stay black for the next paint to find and
    // replace.
    auto copy = shape.createCopy();
    copy->replaceColour (juce::Colours::black, juce::Colours::white);
    copy->drawWithin (g, mask.getBounds().toFloat(), juce::RectanglePlacement::centred, opacity);
    return mask;
}
} // namespace

DragAndDropButton::DragAndDropButton (const juce::String& buttonText, MelodyModel* model)
    : juce::Component (buttonText), sourceModel (model)
{
}

void DragAndDropButton::loadAssets()
{
    glowImage = WidgetAssets::image (BinaryData::glow_drag_png, BinaryData::glow_drag_pngSize);
    ringDrawable = juce::Drawable::createFromImageData (BinaryData::ring_large_svg, BinaryData::ring_large_svgSize);
    veilDrawable = juce::Drawable::createFromImageData (BinaryData::disc_large_svg, BinaryData::disc_large_svgSize);
    iconDrawable = juce::Drawable::createFromImageData (BinaryData::icon_drag_svg, BinaryData::icon_drag_svgSize);
}

//==============================================================================
void DragAndDropButton::mouseEnter (const juce::MouseEvent&)
{
    isOver = true;
    repaint();
}

void DragAndDropButton::mouseExit (const juce::MouseEvent&)
{
    isOver = false;
    repaint();
}

void DragAndDropButton::mouseDown (const juce::MouseEvent&)
{
    isDown = true;
    // Each press may start one drag; this arms it again.
    dragStarted = false;
    repaint();
}

void DragAndDropButton::mouseUp (const juce::MouseEvent&)
{
    isDown = false;
    repaint();
}

void DragAndDropButton::mouseDrag (const juce::MouseEvent& e)
{
    // Called for every movement while the button is held, so most calls end here: a drag is
    // already under way, there are no notes to export, or the pointer has moved less than the
    // threshold.
    if (dragStarted || sourceModel == nullptr || sourceModel->numNotes <= 0 || e.getDistanceFromDragStart() < dragThreshold)
        return;

    // Set before the file is written, so a failed write is not repeated at each further movement;
    // the next press can try again.
    dragStarted = true;

    // A file that could not be written whole is gone already: the host gets
    // nothing rather than a cut-off file.
    const auto file = MidiExport::writeFile (*sourceModel, clock());

    // A default File means that nothing was written.
    if (file != juce::File())
        startExternalDrag ({ file.getFullPathName() });
}

//==============================================================================
void DragAndDropButton::paint (juce::Graphics& g)
{
    // A press outranks hovering. This must come before paintRing and paintVeil, which read the
    // member rather than the flags.
    drawState = isDown ? 2 : (isOver ? 1 : 0);

    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.reduceClipRegion (getLocalBounds());

    if (glowImage.isValid())
        g.drawImageWithin (glowImage, 0, 0, getWidth(), getHeight(), juce::RectanglePlacement::centred);

    const auto s = pictureScale * w;
    // The side comes from the width alone: at 100 x 100 it is 80, and the square runs from 10 to
    // 90 both ways.
    const juce::Rectangle<float> square (w / 2.0f - s / 2.0f, h / 2.0f - s / 2.0f, s, s);

    // The masks are whole pixels in size, so a side that truncates to 0 would ask for an empty
    // image: a width of 1 gives 0.8 and draws neither ring nor veil.
    if (static_cast<int> (s) > 0)
    {
        paintRing (g, square);

        if (drawState == 1 || drawState == 2)
            paintVeil (g, square);
    }

    paintText (g);
    paintIcon (g);
}

void DragAndDropButton::paintRing (juce::Graphics& g, juce::Rectangle<float> square) const
{
    if (ringDrawable == nullptr)
        return;

    // The mask's size is truncated, so a side of 80.8 gives 80 pixels, stretched slightly when
    // drawn. The ring's opacity is already in the mask, so the gradient colours can stay opaque.
    const auto mask = whiteMask (*ringDrawable, static_cast<int> (square.getWidth()), ringOpacity);
    const auto pressed = drawState == 2;
    g.setGradientFill (juce::ColourGradient (pressed ? pressedRingStart : ringStart,
                                             0.0f,
                                             0.0f,
                                             pressed ? pressedRingEnd : ringEnd,
                                             static_cast<float> (getWidth()),
                                             static_cast<float> (getHeight()),
                                             false));
    // The last argument makes the image's alpha a stencil for the current fill, so the mask's own
    // white never shows. The gradient spans the whole component, not just the square.
    g.drawImage (mask, square, juce::RectanglePlacement::centred, true);
}

void DragAndDropButton::paintVeil (juce::Graphics& g, juce::Rectangle<float> square) const
{
    if (veilDrawable == nullptr)
        return;

    // Rendered at twice the side and scaled down when drawn. Here the mask is at full strength and
    // the opacity comes from the fill colour, the reverse of paintRing.
    const auto mask = whiteMask (*veilDrawable, 2 * static_cast<int> (square.getWidth()), 1.0f);
    g.setColour (juce::Colours::white.withAlpha (veilOpacity));
    g.drawImage (mask, square, juce::RectanglePlacement::centred, true);
}

void DragAndDropButton::paintText (juce::Graphics& g) const
{
    const auto h = static_cast<float> (getHeight());
    const auto font = houseTypeface->font (textHeightRatio * h);
    const auto lineHeight = font.getHeight();
    // Centres the two overlapping lines in the upper 55 percent of the height, then shifts them
    // down. At a height of 100 with a line height of 15.2, the lines take 28.12 of 55, so y1 is
    // 13.44 + 13 = 26.44; the second line starts 12.92 lower, at 39.36.
    const auto y1 = (std::max (textAreaRatio * h, 0.0f) - (lineHeight + lineSpacingRatio * lineHeight)) / 2.0f + textOffset;

    g.setFont (font);
    g.setColour (textColour);
    g.drawText ("DRAG", juce::Rectangle<int> (0, juce::roundToInt (y1), getWidth(), juce::roundToInt (lineHeight)), juce::Justification::centred, false);
    g.drawText ("TO DAW",
                juce::Rectangle<int> (0, juce::roundToInt (y1 + lineSpacingRatio * lineHeight), getWidth(), juce::roundToInt (lineHeight)),
                juce::Justification::centred,
                false);
}

void DragAndDropButton::paintIcon (juce::Graphics& g) const
{
    if (iconDrawable == nullptr)
        return;

    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    // The copy is recoloured so that the loaded icon stays black and can be recoloured again at
    // the next paint.
    auto icon = iconDrawable->createCopy();
    icon->replaceColour (juce::Colours::black, iconColour);
    // At a height of 100 the icon's box starts at 50 + 13.3 - 5 = 58.3 and is 13.3 high; the icon
    // is fitted into it and centred across the full width.
    icon->drawWithin (g, { 0.0f, 0.5f * h + iconHeightRatio * h - iconOffset, w, iconHeightRatio * h }, juce::RectanglePlacement::centred, 1.0f);
}
