// Power buttons: draw states, the sound-preview switch's flags, icons and looks.

#include "editor/widgets/PowerButton.h"
#include "editor/widgets/WidgetAssets.h"
#include "editor/widgets/WidgetTestSupport.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

using widget_test::describe;
using widget_test::dragOut;
using widget_test::enter;
using widget_test::inkBounds;
using widget_test::leave;
using widget_test::near;
using widget_test::nearAtItsAlpha;
using widget_test::pixel;
using widget_test::press;
using widget_test::releaseInside;
using widget_test::releaseOutside;
using widget_test::render;
using widget_test::runSteps;
using widget_test::stateLooks;
using widget_test::Step;
using widget_test::strongestIn;

namespace
{
using S = DrawState;

// A face of a single colour lets one pixel tell which of the two images was drawn.
juce::Image solid (juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, 8, 8, true);
    image.clear (image.getBounds(), colour);
    return image;
}
} // namespace

// One button runs through all the steps, so the click count carries on and stays at 2 once the
// button is inactive. As with the option buttons, a release outside still toggles and counts, and
// turning an inactive button on from code gives it the onNormal look.
TEST (PowerButton, StateTable)
{
    const auto activate = [] (PowerButton& b)
    { b.setActive (true); };
    const auto deactivate = [] (PowerButton& b)
    { b.setActive (false); };
    const auto toggleOn = [] (PowerButton& b)
    { b.setToggle (true); };

    // clang-format off
    const std::vector<Step<PowerButton>> steps {
        { "enter",              enter,          S::offOver,     0 },
        { "press",              press,          S::offDown,     0 },
        { "release inside",     releaseInside,  S::onOver,      1 },
        { "leave",              leave,          S::onNormal,    1 },
        { "press",              press,          S::onDown,      1 },
        { "drag out",           dragOut,        S::onDown,      1 },
        { "release outside",    releaseOutside, S::offOver,     2 },
        { "leave",              leave,          S::offNormal,   2 },
        { "inactive",           deactivate,     S::disabledOff, 2 },
        { "enter",              enter,          S::disabledOff, 2 },
        { "press",              press,          S::disabledOff, 2 },
        { "release",            releaseInside,  S::disabledOff, 2 },
        { "turned on inactive", toggleOn,       S::onNormal,    2 },
        { "inactive again",     deactivate,     S::disabledOn,  2 },
        { "active",             activate,       S::onNormal,    2 },
    };
    // clang-format on

    PowerButton button ("icon_power.svg");
    int clicks = 0;
    button.onClick = [&]
    { ++clicks; };
    runSteps (button, clicks, steps, [&] (const std::string& what)
              {
                  EXPECT_EQ (button.on, S::isOn (button.drawState)) << what;
                  // Unlike an option button, a power button keeps its inactive state in its own
                  // flag only. It ignores the mouse while juce still reports it as enabled, so
                  // isEnabled cannot be used to ask whether it is active.
                  EXPECT_TRUE (button.isEnabled()) << what << ": juce::Component's enablement is left alone"; });
}

TEST (PowerButton, ConstructedOffActiveAndWithItsAssets)
{
    PowerButton button ("icon_power.svg");

    EXPECT_EQ (button.getWidth(), 35);
    EXPECT_EQ (button.getHeight(), 35);
    EXPECT_FALSE (button.on);
    EXPECT_TRUE (button.active);
    // juce::Image compares the shared pixel data it refers to, not the pixels. The two checks
    // therefore also require WidgetAssets to hand out the same image on each request; decoding the
    // file anew would fail them.
    EXPECT_EQ (button.faceOnImage, WidgetAssets::image (BinaryData::face_disc_shaded_png, BinaryData::face_disc_shaded_pngSize));
    EXPECT_EQ (button.faceOffImage, WidgetAssets::image (BinaryData::face_disc_even_png, BinaryData::face_disc_even_pngSize));
    EXPECT_NE (button.ring, nullptr);
    EXPECT_NE (button.disc, nullptr);
}

TEST (PowerButton, TheFaceFollowsTheStateOnlyWhenAskedTo)
{
    const auto onFace = juce::Colours::red;
    const auto offFace = juce::Colours::blue;

    for (const auto faceByState : { false, true })
    {
        PowerButton button ("icon_power.svg");
        button.setSize (29, 29);
        button.faceOnImage = solid (onFace);
        button.faceOffImage = solid (offFace);
        button.faceByState = faceByState;

        // The loop counts through the draw states as integers, so it relies on offNormal being the
        // first, disabledOn the last, and the values between them having no gaps.
        for (int state = S::offNormal; state <= S::disabledOn; ++state)
        {
            button.drawState = state;
            // Pixel (1, 1) lies outside the ring's square, which starts about 3.65 pixels in, so
            // the face shows there without removing the ring.
            const auto corner = pixel (render (button), 1, 1);
            // With faceByState off, the "on" face is drawn in all states, even when the button is
            // off. With it on, offNormal gives the blue face and onNormal the red one.
            const auto expected = faceByState && ! S::isOn (state) ? offFace : onFace;
            EXPECT_EQ (corner, expected) << "faceByState " << faceByState << ", state " << state;
        }
    }
}

TEST (PowerButton, RingStrengthAndColour)
{
    for (const auto alwaysOpaque : { false, true })
    {
        PowerButton button ("icon_power.svg");
        button.setSize (29, 29);
        // Face, icon and disc are removed so that the ring is the only thing drawn.
        button.faceOnImage = button.faceOffImage = {};
        button.icon = nullptr;
        button.disc = nullptr;
        button.ringAlwaysOpaque = alwaysOpaque;

        button.drawState = S::offOver;
        auto image = render (button);
        // The ring's thin edge covers about 0.35 of pixel 3 and 0.5 of pixel 4, so pixel 4 is the
        // strongest. Even there the ring is not solid, which is why the strengths below are
        // measured against this pixel and not against 255.
        const auto probe = strongestIn (image, { 0, 14, 10, 1 });
        const auto full = (float) pixel (image, probe.x, probe.y).getAlpha();
        // The ring's square is 21.7 wide, centred: its ink runs from 3.65 to 4.5.
        EXPECT_EQ (probe.x, 4);

        for (const auto& look : stateLooks())
        {
            const auto state = look.drawState;
            button.drawState = state;
            image = render (button);
            const auto seen = pixel (image, probe.x, probe.y);
            // ringAlwaysOpaque lifts only the strength. The colour checks below are the same for
            // both settings.
            const auto strength = alwaysOpaque ? 1.0f : look.outlineStrength;
            EXPECT_NEAR ((float) seen.getAlpha(), full * strength, 2.0f) << "opaque " << alwaysOpaque << ", state " << state;

            // A grey built from the red channel alone: the pixel matches it only if green and blue
            // are equal to red. Together the two checks demand either a clear orange or a neutral
            // grey, and nothing in between.
            const auto grey = juce::Colour (seen.getRed(), seen.getRed(), seen.getRed());
            EXPECT_EQ (seen.getRed() > seen.getBlue() + 150, look.orange) << describe (seen);
            EXPECT_EQ (nearAtItsAlpha (seen, grey, 2), ! look.orange) << describe (seen);
        }
    }
}

// The number beside each name is the longer side of the icon's ink, in pixels, on a 29 by 29
// button.
TEST (PowerButton, IconsBySizeNameAndColour)
{
    // clang-format off
    const std::vector<std::pair<const char*, float>> icons {
        { "icon_power.svg",  10.9f },
        { "icon_edgy.svg",   11.5f },
        { "icon_smooth.svg", 11.5f },
    };
    // clang-format on

    for (const auto& [name, side] : icons)
    {
        PowerButton button (name);
        button.setSize (29, 29);
        button.faceOnImage = button.faceOffImage = {};
        button.ring = nullptr;
        button.disc = nullptr;

        for (const auto& look : stateLooks())
        {
            button.drawState = look.drawState;
            // Drawing at four times the size and dividing by four measures the ink in quarter
            // pixels; at normal size the rounding to whole pixels would use up the tolerance of
            // 0.5.
            const auto image = render (button, 4.0f);
            const auto ink = inkBounds (image, image.getBounds(), 0).toFloat() / 4.0f;
            EXPECT_NEAR (std::max (ink.getWidth(), ink.getHeight()), side, 0.5f) << name;
            EXPECT_NEAR (ink.getCentreX(), 14.5f, 0.5f) << name;

            // The icon's most solid pixel gives its colour without the blended edges.
            const auto at = strongestIn (image, image.getBounds());
            const auto seen = pixel (image, at.x, at.y);
            EXPECT_TRUE (near (seen, look.text, 3)) << name << ", state " << look.drawState << ": " << describe (seen);
        }
    }

    // Names are matched with their case, so this one finds no icon. The missing icon must not stop
    // the button from taking clicks and turning on.
    PowerButton unknown ("Icon_Power.svg");
    EXPECT_EQ (unknown.icon, nullptr);
    int clicks = 0;
    unknown.onClick = [&]
    { ++clicks; };
    press (unknown);
    releaseInside (unknown);
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (unknown.on);
}
