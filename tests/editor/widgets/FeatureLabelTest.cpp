// Feature labels: their colours, the clickable "OFFLINE MODE" notice and its handler.

#include "editor/widgets/FeatureLabel.h"
#include "editor/HouseTypeface.h"
#include "editor/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using widget_test::countRepaints;
using widget_test::describe;
using widget_test::enter;
using widget_test::inkBounds;
using widget_test::leave;
using widget_test::near;
using widget_test::pixel;
using widget_test::press;
using widget_test::render;
using widget_test::strongestIn;

namespace
{
std::unique_ptr<FeatureLabel> makeLabel (juce::Justification justification = juce::Justification::centredLeft)
{
    // All holders share one typeface object, which is destroyed with the last of them.
    const juce::SharedResourcePointer<HouseTypeface> house;
    auto label = std::make_unique<FeatureLabel> ("BENDS", house->font (12.72f), justification);
    label->setBounds (0, 0, 88, 16);
    return label;
}

juce::Colour textColourOf (FeatureLabel& label)
{
    const auto image = render (label);
    // The strongest pixel carries the text's full colour, whereas those on the edges of letters
    // are only partly covered.
    const auto at = strongestIn (image, image.getBounds());
    return pixel (image, at.x, at.y);
}
} // namespace

TEST (FeatureLabel, ColourPrecedence)
{
    // White for hovering comes first, but only on a clickable label. Next comes a custom colour,
    // then white for an active label, and grey when nothing else applies.
    const auto red = juce::Colour (0xffff4040);
    const auto grey = juce::Colour (0xff83838a);

    struct Case
    {
        bool clickable, hovered, custom, active;
        juce::Colour expected;
    };

    // clang-format off
    const std::vector<Case> cases {
        { false, false, false, false, grey },
        { false, false, false, true,  juce::Colours::white },
        { false, false, true,  false, red },
        { false, false, true,  true,  red },
        { false, true,  true,  true,  red },
        { true,  false, true,  false, red },
        { true,  true,  true,  false, juce::Colours::white },
        { true,  true,  false, false, juce::Colours::white },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        auto label = makeLabel();
        label->clickable = c.clickable;
        // Set directly rather than by a mouse event, which allows the case of a hovered label that
        // is not clickable.
        label->hovered = c.hovered;
        label->active = c.active;

        // Left unset otherwise, so that the label falls through to its active or grey colour.
        if (c.custom)
            label->setColour (red);

        const auto seen = textColourOf (*label);
        EXPECT_TRUE (near (seen, c.expected, 3)) << c.clickable << c.hovered << c.custom << c.active << ": " << describe (seen);
    }
}

TEST (FeatureLabel, TextKeepsItsPlaceAndHeight)
{
    for (const auto justification : { juce::Justification::centredLeft, juce::Justification::centredRight })
    {
        auto label = makeLabel (justification);
        const auto ink = inkBounds (render (*label), { 0, 0, 88, 16 });
        // Measured with the label's own font, so the expected width follows whichever typeface is
        // loaded. Ink much narrower than this would mean squeezed or shortened text.
        const auto textWidth = label->font.getStringWidthFloat (label->text);

        if (justification == juce::Justification::centredLeft)
            EXPECT_LE (ink.getX(), 1);
        else
            EXPECT_GE (ink.getRight(), 87);

        EXPECT_NEAR ((float) ink.getWidth(), textWidth, 2.0f);
        EXPECT_NEAR (ink.getCentreY(), 8, 1);
    }
}

TEST (FeatureLabel, OnlyAClickableLabelAnswersTheMouse)
{
    for (const auto clickable : { false, true })
    {
        auto label = makeLabel();
        int clicks = 0;
        label->onClick = [&]
        { ++clicks; };
        label->clickable = clickable;
        // Attached after the label is set up, so only repaints caused by the mouse are counted.
        auto& repaints = countRepaints (*label);

        enter (*label);
        EXPECT_EQ (label->hovered, clickable);
        EXPECT_EQ (repaints.count > 0, clickable);

        press (*label);
        // The click comes with the press itself, as no release is sent.
        EXPECT_EQ (clicks, clickable ? 1 : 0);

        // Set back to 0 so that the repaint on leaving is not hidden by the one on entering.
        repaints.count = 0;
        leave (*label);
        EXPECT_FALSE (label->hovered);
        EXPECT_EQ (repaints.count > 0, clickable);
    }
}

TEST (FeatureLabel, SetActiveRepaintsOnlyOnAChange)
{
    auto label = makeLabel();
    auto& repaints = countRepaints (*label);

    // A new label is inactive, so this is no change.
    label->setActive (false);
    EXPECT_EQ (repaints.count, 0);
    label->setActive (true);
    EXPECT_GT (repaints.count, 0);
}

TEST (FeatureLabel, AHandlerMayEmptyItsOwnOnClickWhileItRuns)
{
    // The "OFFLINE MODE" label's handler ends offline mode, and ending it clears the
    // label's handler: the captures of the running function must survive that.
    auto label = makeLabel();
    label->clickable = true;
    // Shared with the handler, so its use count shows afterwards whether the handler's copy is
    // gone.
    auto uses = std::make_shared<int> (0);
    // Its elements live on the heap and are freed with the handler that captured them, so reading
    // them too late would hit released memory.
    const std::vector<int> captured (64, 7);

    // The label is captured by reference since it outlives the call; the other two are copied into
    // the function and live only as long as it does.
    label->onClick = [&label, uses, captured]
    {
        label->clickable = false;
        // From here on the label no longer holds the function, yet its body goes on to read both
        // captures. That works only if the label runs a function kept alive apart from onClick.
        label->onClick = nullptr;
        *uses += captured.back();
    };

    press (*label);

    // 0 plus the last captured element, 7, which also shows that the handler ran exactly once.
    EXPECT_EQ (*uses, 7);
    // Only the test's own pointer is left, so whatever kept the function alive during the call has
    // let go of it.
    EXPECT_EQ (uses.use_count(), 1) << "the emptied handler has gone";
    EXPECT_EQ (label->onClick, nullptr);
}
