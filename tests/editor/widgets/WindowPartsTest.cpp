// The window's plain parts: the colour fill that lets clicks through when it is
// translucent, the background picture and the maker's logo button.

#include "editor/widgets/BackgroundImageComponent.h"
#include "editor/widgets/ColouredRect.h"
#include "editor/widgets/TavrenholmLogoButton.h"
#include "editor/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using widget_test::countRepaints;
using widget_test::enter;
using widget_test::inkBounds;
using widget_test::leave;
using widget_test::pixel;
using widget_test::press;
using widget_test::releaseInside;
using widget_test::releaseOutside;
using widget_test::render;
using widget_test::strongestIn;

// Each mouse check asks the window which component lies at a point, so siblings, children and
// their stacking order all take part, as they do for a real click.
TEST (ColouredRect, ATranslucentFillLetsClicksThroughAndAnOpaqueOneTakesThem)
{
    juce::Component window, below, child;
    window.setBounds (0, 0, 100, 100);
    // getComponentAt finds nothing in a hidden component, so the window has to be made visible
    // although it is never put on the desktop.
    window.setVisible (true);
    below.setBounds (0, 0, 100, 100);
    // Added first, so it lies behind both fills and is found only where a fill declines the point.
    window.addAndMakeVisible (below);

    ColouredRect translucent (juce::Colours::transparentBlack), opaque (juce::Colour (0xff102030));
    EXPECT_FALSE (translucent.isOpaque());
    EXPECT_TRUE (opaque.isOpaque());

    translucent.setBounds (0, 0, 100, 50);
    child.setBounds (10, 10, 10, 10);
    translucent.addAndMakeVisible (child);
    opaque.setBounds (0, 50, 100, 50);
    window.addAndMakeVisible (translucent);
    window.addAndMakeVisible (opaque);

    // (50, 25) is inside the translucent fill but outside its child, which spans 10 to 20 both
    // ways. (15, 15) hits that child, so the fill gives up only its own clicks and not those of
    // its children.
    EXPECT_EQ (window.getComponentAt (50, 25), &below);
    EXPECT_EQ (window.getComponentAt (15, 15), &child);
    EXPECT_EQ (window.getComponentAt (50, 75), &opaque);

    const auto image = render (opaque);
    EXPECT_EQ (pixel (image, 50, 25), juce::Colour (0xff102030));
    EXPECT_EQ (pixel (render (translucent), 50, 40).getAlpha(), 0);
}

TEST (BackgroundImageComponent, StretchesThePictureOrFillsItsColourWithoutOne)
{
    const juce::Image none;
    BackgroundImageComponent empty (juce::Colour (0xff000000), none);
    empty.setSize (40, 30);
    EXPECT_EQ (pixel (render (empty), 20, 15), juce::Colour (0xff000000));

    // A picture of four coloured quarters, larger than the component and of
    // other proportions: each quarter lands in its quarter, at any density.
    juce::Image picture (juce::Image::ARGB, 200, 90, true);
    {
        juce::Graphics g (picture);
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, 100, 45);
        g.setColour (juce::Colours::green);
        g.fillRect (100, 0, 100, 45);
        g.setColour (juce::Colours::blue);
        g.fillRect (0, 45, 100, 45);
        g.setColour (juce::Colours::white);
        g.fillRect (100, 45, 100, 45);
    }

    // The 200 by 90 picture is squeezed by 0.4 across and by two thirds down, which puts the seams
    // at x = 40 and y = 30. The points sampled below are the quarters' centres, well away from
    // blending at the seams.
    BackgroundImageComponent background (juce::Colour (0xff000000), picture);
    background.setSize (80, 60);

    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto image = render (background, scale);
        // Takes component coordinates: at scale 2, (60, 45) reads pixel (120, 90) of a 160 by 120
        // image.
        const auto at = [&] (int x, int y)
        { return pixel (image, (int) ((float) x * scale), (int) ((float) y * scale)); };
        EXPECT_EQ (image.getWidth(), (int) (80 * scale));
        EXPECT_EQ (at (20, 15), juce::Colours::red);
        EXPECT_EQ (at (60, 15), juce::Colour (juce::Colours::green));
        EXPECT_EQ (at (20, 45), juce::Colours::blue);
        EXPECT_EQ (at (60, 45), juce::Colours::white);
    }

    // The count runs over the component's whole life: one render at each of two densities gives 2.
    // Reading pixels through `at` renders nothing further.
    EXPECT_EQ (background.getScaleCount(), 2);
}

// The logo's draw state is reached through `state`, whereas runSteps reads `drawState` from the
// widget itself, so this table has its own step type and loop.
struct LogoStep
{
    const char* what;
    std::function<void (juce::Component&)> action;
    int drawState;
    // A running total since the start of the table, not the clicks of this step alone.
    int clicks;
};

// Each step starts from the state the previous one left, so their order matters. A press survives
// the mouse leaving; only the release decides, clicking and returning to 1 inside, or going to 0
// without a click outside.
TEST (TavrenholmLogoButton, HoverPressAndReleaseWithOrWithoutItsPicture)
{
    // clang-format off
    const std::vector<LogoStep> steps {
        { "enter",                 enter,          1, 0 },
        { "press",                 press,          2, 0 },
        { "leave while pressed",   leave,          2, 0 },
        { "release outside",       releaseOutside, 0, 0 },
        { "enter",                 enter,          1, 0 },
        { "press",                 press,          2, 0 },
        { "release inside",        releaseInside,  1, 1 },
        { "leave",                 leave,          0, 1 },
    };
    // clang-format on

    for (const auto withPicture : { true, false })
    {
        SCOPED_TRACE (withPicture ? "with its picture" : "without a picture");
        TavrenholmLogoButton logo;
        logo.setSize (116, 17);
        // Without this, a picture that failed to load would make both passes run the same case.
        ASSERT_TRUE (logo.state->drawable != nullptr);

        if (! withPicture)
            logo.state->drawable.reset();

        int clicks = 0;
        logo.onClick = [&clicks]
        { ++clicks; };
        auto& repaints = countRepaints (logo);

        for (const auto& step : steps)
        {
            const auto before = logo.state->drawState;
            repaints.count = 0;
            step.action (logo);
            EXPECT_EQ (logo.state->drawState, step.drawState) << step.what;
            EXPECT_EQ (clicks, step.clicks) << step.what;
            // "leave while pressed" stays at 2 and so must not repaint; a changed state needs at
            // least one repaint.
            EXPECT_EQ (repaints.count > 0, before != logo.state->drawState) << step.what;
        }

        if (! withPicture)
        {
            // With threshold 0 even the faintest pixel would count as ink.
            EXPECT_EQ (inkBounds (render (logo), logo.getLocalBounds(), 0), juce::Rectangle<int>());
        }
    }
}

TEST (TavrenholmLogoButton, DrawsTheLetteringInGreyUnderAVeilThatFollowsTheMouse)
{
    TavrenholmLogoButton logo;
    logo.setSize (116, 17);

    const auto brightestInk = [&logo]
    {
        const auto image = render (logo, 2.0f);
        // The highest alpha picks a pixel well covered by the lettering rather than a blended
        // edge, whose colour is less exact.
        const auto strongest = strongestIn (image, image.getBounds());
        return pixel (image, strongest.x, strongest.y);
    };

    // Grey whatever colours the picture has: 0x5f to 0x74 across the shape.
    const auto resting = brightestInk();
    EXPECT_EQ (resting.getRed(), resting.getBlue());
    EXPECT_GE (resting.getRed(), 0x5f);
    EXPECT_LE (resting.getRed(), 0x76);

    enter (logo);
    const auto hovered = brightestInk();
    press (logo);
    const auto pressed = brightestInk();
    // A white veil moves each channel towards 255 by its opacity: a resting 96 becomes about 112
    // at 0.1 and about 128 at 0.2.
    EXPECT_NEAR (hovered.getRed(), resting.getRed() + 0.1f * (255 - resting.getRed()), 4);
    EXPECT_NEAR (pressed.getRed(), resting.getRed() + 0.2f * (255 - resting.getRed()), 8);
}
} // namespace

#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

namespace
{
TEST (WidgetAssets, DecodesEachPictureOnceAndKeepsItAfterTheImageCacheLetsGo)
{
    // A raw pointer to a temporary image's pixels, so the test itself keeps nothing alive past
    // this line.
    const auto* first = WidgetAssets::image (BinaryData::background_png, BinaryData::background_pngSize).getPixelData();
    ASSERT_NE (first, nullptr);

    // No window holds it now; the image cache would drop it.
    juce::ImageCache::releaseUnusedImages();
    const auto again = WidgetAssets::image (BinaryData::background_png, BinaryData::background_pngSize);
    // The same pixel data, not merely an equal picture, shows that nothing was decoded again.
    EXPECT_EQ (again.getPixelData(), first);
    EXPECT_EQ (again.getWidth(), 2040);
    EXPECT_TRUE (WidgetAssets::image (nullptr, 0).isNull());
}
} // namespace
