/*
 * Paints a round button in layers: face picture, gradient ring, veil, then the text. juce::Button
 * tracks the mouse and passes its state to paintButton, which reduces it to disabled, down or
 * over. The shapes are loaded once in the constructor and rendered into masks at each paint. The
 * text goes through its own image of twice the button's size.
 */
#include "editor/widgets/GenerateButton.h"

#include "editor/widgets/HouseColours.h"
#include "editor/widgets/ShapeMask.h"
#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

#include <cmath>

GenerateButton::GenerateButton()
    : juce::Button ("GENERATE")
{
    loadAssets();
}

GenerateButton::~GenerateButton() = default;

void GenerateButton::loadAssets()
{
    faceImage = WidgetAssets::image (BinaryData::face_generate_png, BinaryData::face_generate_pngSize);
    outline = WidgetAssets::shape (BinaryData::ring_large_svg, BinaryData::ring_large_svgSize);
    veil = WidgetAssets::shape (BinaryData::disc_large_svg, BinaryData::disc_large_svgSize);
}

void GenerateButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto disabled = ! isEnabled();
    // At most one of the three flags is true: disabled suppresses the other two, and down
    // suppresses over.
    const auto down = ! disabled && shouldDrawButtonAsDown;
    const auto over = ! disabled && ! down && shouldDrawButtonAsHighlighted;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto side = 0.75f * w;
    // The cast comes before the doubling, so the mask side is a whole even number: a width of 101
    // gives side 75.75 and a mask of 150.
    const auto imageSide = 2 * (int) side;
    const juce::Rectangle<float> square (w / 2 - side / 2, h / 2 - side / 2, side, side);
    const auto strength = disabled ? 0.25f : 1.0f;

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (getLocalBounds());

    if (faceImage.isValid())
        g.drawImage (faceImage, getLocalBounds().toFloat(), juce::RectanglePlacement::centred);

    const auto gradient = down ? ShapeMask::diagonal (HouseColours::accentStart, HouseColours::accentEnd, w, h, strength)
                               : ShapeMask::diagonal (juce::Colour (0xff848484), juce::Colour (0xffaaaaaa), w, h, strength);
    g.setOpacity (1.0f);
    ShapeMask::fill (g, ShapeMask::render (outline.get(), imageSide, imageSide), square, gradient);

    // Hover and press share the same veil; a press differs by its orange ring.
    if (over || down)
        ShapeMask::fill (g, ShapeMask::render (veil.get(), imageSide, imageSide), square, ShapeMask::veil (0.1f));

    // The text comes last, so the veil does not lie over the letters.
    paintText (g, w, h, strength);
}

void GenerateButton::paintText (juce::Graphics& g, float w, float h, float strength) const
{
    const auto label = getButtonText();

    // Below half a pixel the cast to int would give the doubled image a side of zero.
    if (label.isEmpty() || w < 0.5f || h < 0.5f)
        return;

    juce::Image doubled (juce::Image::ARGB, (int) (2 * w), (int) (2 * h), true);

    {
        // The letters are set one by one, 1.2 px tighter than the font sets them, and
        // the line sits 4 px (2 at the button's size) above the centre.
        constexpr float tightening = 1.2f;
        // The height is measured in the doubled image: for a button 200 high the font is 51.2
        // there and 25.6 on screen.
        const auto font = houseTypeface->font (0.256f * h);
        const auto fontHeight = font.getHeight();
        // Tightening applies between letters only, so eight letters lose 7 x 1.2 = 8.4 from the
        // line's width.
        const auto total = std::ceil (font.getStringWidthFloat (label)) - tightening * (float) (label.length() - 1);
        auto x = (2 * w - total) / 2;
        const auto y = (2 * h - fontHeight) / 2 - 4;

        juce::Graphics dg (doubled);
        dg.setFont (font);
        dg.setColour (HouseColours::litText);

        for (int i = 0; i < label.length(); ++i)
        {
            const auto letter = label.substring (i, i + 1);
            const auto letterWidth = std::ceil (font.getStringWidthFloat (letter));
            dg.drawText (letter, (int) x, (int) y, (int) letterWidth, (int) fontHeight, juce::Justification::centredLeft, false);
            // x keeps its fraction and is cut to whole pixels only for drawing, so the cuts do not
            // add up along the line. A letter 30 wide moves it by 28.8.
            x += letterWidth - tightening;
        }
    }

    // The letters are opaque in the image and fade together here, by the same strength as the
    // ring.
    g.setOpacity (strength);
    g.drawImage (doubled, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
