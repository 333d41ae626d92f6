// The icon buttons: the mouse, their colours and the heart's two sets of colours.

#include "editor/widgets/SimpleSvgButton.h"
#include "editor/widgets/ToggleSvgIconButton.h"
#include "editor/widgets/WidgetTestSupport.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

using widget_test::countRepaints;
using widget_test::describe;
using widget_test::dragOut;
using widget_test::enter;
using widget_test::inkBounds;
using widget_test::leave;
using widget_test::mouseEvent;
using widget_test::near;
using widget_test::pixel;
using widget_test::press;
using widget_test::releaseInside;
using widget_test::releaseOutside;
using widget_test::render;
using widget_test::strongestIn;

namespace
{
// Distinct greys, so that a rendered icon shows which colour was picked.
const juce::Colour normal { 0xffa5a5a5 }, hover { 0xffd3d3d3 }, pressedColour { 0xffffffff };
const juce::Colour heartOn { 0xffff4040 };

std::unique_ptr<SimpleSvgButton> menuButton()
{
    auto button = std::make_unique<SimpleSvgButton> (BinaryData::icon_menu_svg, (size_t) BinaryData::icon_menu_svgSize);
    button->setBounds (0, 0, 14, 21);
    button->setColours (normal, hover, pressedColour);
    return button;
}

std::unique_ptr<ToggleSvgIconButton> heart()
{
    auto button = std::make_unique<ToggleSvgIconButton> (BinaryData::icon_heart_svg, (size_t) BinaryData::icon_heart_svgSize);
    button->setBounds (0, 0, 13, 16);
    button->setColours (juce::Colour (0xff6d6d6d), hover, pressedColour);
    // These apply while the heart is toggled, in the same order as above: normal, hovered,
    // pressed.
    button->setToggledColours (heartOn, heartOn.brighter (0.1f), heartOn.brighter (0.2f));
    return button;
}

// Reads the colour at the most solid pixel, where the icon is least blended with the transparent
// background.
juce::Colour iconColour (juce::Component& button)
{
    const auto image = render (button);
    const auto at = strongestIn (image, image.getBounds());
    return pixel (image, at.x, at.y);
}

// What a button should report after a step. Clicks are the total since the first step, not those
// of the step alone.
struct Flags
{
    bool pressed, hovered;
    int clicks;
};
} // namespace

// Unlike the option and power buttons, a release outside is no click here. Dragging out changes
// neither flag: the button stays pressed until the release and hovered until the mouse leaves.
TEST (SvgIconButton, PressHoverAndRelease)
{
    using Action = std::function<void (juce::Component&)>;

    // clang-format off
    const std::vector<std::tuple<const char*, Action, Flags>> steps {
        { "enter",           enter,          { false, true,  0 } },
        { "press",           press,          { true,  true,  0 } },
        { "release inside",  releaseInside,  { false, true,  1 } },
        { "press",           press,          { true,  true,  1 } },
        { "drag out",        dragOut,        { true,  true,  1 } },
        { "release outside", releaseOutside, { false, true,  1 } },
        { "leave",           leave,          { false, false, 1 } },
    };
    // clang-format on

    auto simple = menuButton();
    auto toggle = heart();

    for (auto* button : std::initializer_list<SvgIconButton*> { simple.get(), toggle.get() })
    {
        int clicks = 0;
        button->onClick = [&]
        { ++clicks; };
        auto& repaints = countRepaints (*button);

        for (const auto& [what, action, flags] : steps)
        {
            const auto before = std::pair { button->pressed, button->hovered };
            // Cleared before each action, so the count covers that step only.
            repaints.count = 0;
            action (*button);

            EXPECT_EQ (button->pressed, flags.pressed) << what;
            EXPECT_EQ (button->hovered, flags.hovered) << what;
            EXPECT_EQ (clicks, flags.clicks) << what;
            // A repaint is due exactly when one of the flags changed. "drag out" leaves both true,
            // so it must not repaint, while "leave" clears hovered and must.
            EXPECT_EQ (repaints.count > 0, before != std::pair (button->pressed, button->hovered)) << what << ": repaint";
        }
    }

    // Two clicks or none, the toggled flag changes only through setToggled, so the click handler
    // has to call it if the heart should change.
    EXPECT_FALSE (toggle->toggled) << "a click leaves the heart to its owner";
}

TEST (SvgIconButton, ReleaseOverAChildCountsButNotUnderAnotherComponent)
{
    juce::Component window;
    window.setBounds (0, 0, 100, 100);
    // A juce component starts hidden, and juce's search by position passes over hidden ones.
    window.setVisible (true);
    auto button = menuButton();
    juce::Component child, cover;
    child.setBounds (2, 2, 8, 8);
    button->addAndMakeVisible (child);
    window.addAndMakeVisible (*button);
    int clicks = 0;
    button->onClick = [&]
    { ++clicks; };

    press (*button);
    // The point (4, 4) lies in the child, which covers 2 to 10 both ways. A release over something
    // inside the button still belongs to the button.
    button->mouseUp (mouseEvent (*button, { 4.0f, 4.0f }));
    EXPECT_EQ (clicks, 1);

    // The cover has the same bounds and is added later, so it lies in front. The release is within
    // the button's bounds but over another component, and the count stays at 1.
    cover.setBounds (button->getBounds());
    window.addAndMakeVisible (cover);
    press (*button);
    releaseInside (*button);
    EXPECT_EQ (clicks, 1);
}

// Fractions, zero and negative values are raised to 1, and larger values are kept. A button that
// was never given a scale uses 4.
TEST (SvgIconButton, RenderScaleIsNeverBelowOne)
{
    for (const auto& [asked, given] : { std::pair { 0.5f, 1.0f }, std::pair { 0.0f, 1.0f }, std::pair { -2.0f, 1.0f }, std::pair { 2.0f, 2.0f } })
    {
        auto button = menuButton();
        button->setRenderScale (asked);
        EXPECT_FLOAT_EQ (button->renderScale, given) << asked;
    }

    EXPECT_FLOAT_EQ (menuButton()->renderScale, 4.0f);
}

TEST (SvgIconButton, ColoursFollowTheMouse)
{
    auto button = menuButton();
    EXPECT_TRUE (near (iconColour (*button), normal, 2));
    enter (*button);
    EXPECT_TRUE (near (iconColour (*button), hover, 2));
    // The mouse is still over the button, so this also shows that the pressed colour wins over the
    // hover colour.
    press (*button);
    EXPECT_TRUE (near (iconColour (*button), pressedColour, 2));

    SimpleSvgButton uncoloured (BinaryData::icon_menu_svg, (size_t) BinaryData::icon_menu_svgSize);
    uncoloured.setBounds (0, 0, 14, 21);
    EXPECT_TRUE (inkBounds (render (uncoloured), { 0, 0, 14, 21 }, 0).isEmpty()) << "transparent until coloured";
}

TEST (SvgIconButton, TheHeartHasAColourSetForEachState)
{
    auto button = heart();
    enter (*button);
    EXPECT_TRUE (near (iconColour (*button), hover, 2)) << describe (iconColour (*button));

    button->setToggled (true);
    press (*button);
    // Each channel moves towards 255. For brighter (0.2f), green and blue go from 64 to 255 - 191
    // / 1.2, about 95.8, which is cut to 0x5f. With 0.1f it is 255 - 191 / 1.1, about 81.4, or
    // 0x51, the hovered colour expected after the release.
    EXPECT_TRUE (near (iconColour (*button), juce::Colour (0xffff5f5f), 2)) << describe (iconColour (*button));

    releaseInside (*button);
    EXPECT_TRUE (near (iconColour (*button), juce::Colour (0xffff5151), 2));
    leave (*button);
    EXPECT_TRUE (near (iconColour (*button), heartOn, 2));

    auto& repaints = countRepaints (*button);
    // The heart is toggled already, so setting it again must cost no repaint. Only the real change
    // below does.
    button->setToggled (true);
    EXPECT_EQ (repaints.count, 0);
    button->setToggled (false);
    EXPECT_GT (repaints.count, 0);
}

// No data and data that is not an SVG both leave the drawable null. Painting has to cope with
// that, and the mouse handling must not depend on it.
TEST (SvgIconButton, WithoutAnIconItPaintsNothingAndStillClicks)
{
    SimpleSvgButton empty (nullptr, 0);
    empty.setBounds (0, 0, 14, 21);
    empty.setColours (normal, hover, pressedColour);
    int clicks = 0;
    empty.onClick = [&]
    { ++clicks; };

    EXPECT_EQ (empty.drawable, nullptr);
    EXPECT_TRUE (inkBounds (render (empty), { 0, 0, 14, 21 }, 0).isEmpty());

    const char notSvg[] = "not an image";
    EXPECT_EQ (SimpleSvgButton (notSvg, sizeof (notSvg)).drawable, nullptr);

    empty.setVisible (true);
    press (empty);
    releaseInside (empty);
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (empty.getTooltip(), "");
}
