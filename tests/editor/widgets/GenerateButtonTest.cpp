// The GENERATE button: its four looks, a disabled parent, and the text's place.

#include "editor/widgets/GenerateButton.h"
#include "editor/HouseTypeface.h"
#include "editor/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using widget_test::describe;
using widget_test::inkBounds;
using widget_test::nearRgb;
using widget_test::pixel;
using widget_test::press;
using widget_test::releaseInside;
using widget_test::strongestIn;

namespace
{
enum class Look
{
    normal,
    over,
    down,
    disabled
};

juce::Image paintAs (GenerateButton& button, Look look)
{
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    button.paintButton (g, look == Look::over || look == Look::down, look == Look::down);
    return image;
}
} // namespace

TEST (GenerateButton, RingVeilAndTextByState)
{
    juce::Component parent;
    GenerateButton button;
    parent.addAndMakeVisible (button);
    button.setSize (152, 152);
    button.faceImage = {};

    // The ring's left edge on the middle row: the square is (19, 19, 114, 114).
    button.setButtonText ({});
    std::unique_ptr<juce::Drawable> disc;
    std::swap (disc, button.veil);
    const auto probe = strongestIn (paintAs (button, Look::normal), { 0, 76, 40, 1 });
    EXPECT_NEAR (probe.x, 19, 1);

    // clang-format off
    const std::vector<std::tuple<Look, bool, float, int>> looks {
        { Look::normal,   false, 1.0f,  0 },
        { Look::over,     false, 1.0f,  26 },
        { Look::down,     true,  1.0f,  26 },
        { Look::disabled, false, 0.25f, 0 },
    };
    // clang-format on

    const auto full = (float) pixel (paintAs (button, Look::normal), probe.x, probe.y).getAlpha();
    std::swap (disc, button.veil);

    for (const auto& [look, orange, strength, veil] : looks)
    {
        SCOPED_TRACE ((int) look);
        parent.setEnabled (look != Look::disabled);
        button.setButtonText ({});
        // The veil's disc is fitted to the ring's square too, so it reaches the ring.
        std::swap (disc, button.veil);
        auto image = paintAs (button, look == Look::disabled ? Look::over : look);
        const auto ring = pixel (image, probe.x, probe.y);
        EXPECT_NEAR ((float) ring.getAlpha(), full * strength, 2.0f);
        EXPECT_EQ (ring.getRed() > ring.getBlue() + 150, orange) << describe (ring);

        std::swap (disc, button.veil);
        image = paintAs (button, look == Look::disabled ? Look::over : look);
        EXPECT_EQ ((int) pixel (image, 76, 76).getAlpha(), veil) << "the veil";

        button.setButtonText ("GENERATE");
        image = paintAs (button, look == Look::disabled ? Look::over : look);
        const auto at = strongestIn (image, { 40, 60, 72, 30 });
        const auto text = pixel (image, at.x, at.y);
        EXPECT_NEAR ((float) text.getAlpha(), 255.0f * strength, 3.0f);
        EXPECT_TRUE (nearRgb (text, juce::Colour (0xffe6e6e6), 3)) << describe (text);
    }
}

TEST (GenerateButton, TheTextStandsTwoPixelsAboveTheMiddle)
{
    GenerateButton button;
    button.setSize (152, 152);
    button.faceImage = {};
    button.outline = nullptr;
    const auto ink = inkBounds (paintAs (button, Look::normal), { 0, 0, 152, 152 }, 60).toFloat();

    // Where the font in use puts the capitals' ink inside a line box centred 2 px
    // above the middle (4 px at the double size the text is rendered at).
    const juce::SharedResourcePointer<HouseTypeface> house;
    const auto font = house->font (0.256f * 152);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, "GENERATE", 0.0f, 0.0f);
    juce::Path outlines;
    glyphs.createPath (outlines);
    const auto capitals = outlines.getBounds();
    // Each letter's box is cut to whole pixels, and the line centred in it.
    const auto boxTop = std::floor ((2 * 152 - font.getHeight()) / 2 - 4);
    const auto baseline = boxTop + (std::floor (font.getHeight()) - font.getHeight()) / 2 + font.getAscent();
    const auto expectedTop = (baseline + capitals.getY()) / 2;
    const auto expectedBottom = (baseline + capitals.getBottom()) / 2;

    EXPECT_NEAR (ink.getY(), expectedTop, 1.0f);
    EXPECT_NEAR (ink.getBottom(), expectedBottom, 1.0f);
    EXPECT_NEAR (ink.getCentreX(), 76.0f, 1.5f);
}

TEST (GenerateButton, AClickRunsJuceButtonsHandler)
{
    GenerateButton button;
    button.setSize (152, 152);
    EXPECT_EQ (button.getButtonText(), "GENERATE");
    EXPECT_EQ (button.getName(), "GENERATE");
    EXPECT_TRUE (button.faceImage.isValid());
    EXPECT_NE (button.outline, nullptr);
    EXPECT_NE (button.veil, nullptr);

    int clicks = 0;
    button.onClick = [&]
    { ++clicks; };
    button.setVisible (true);
    press (button);
    releaseInside (button);
    EXPECT_EQ (clicks, 1);
}
