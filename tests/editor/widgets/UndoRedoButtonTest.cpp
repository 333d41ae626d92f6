// Undo, redo, like and dislike buttons: states, enabling, icons and placement.

#include "editor/widgets/UndoRedoButton.h"
#include "editor/widgets/FeedbackButton.h"
#include "editor/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

using widget_test::describe;
using widget_test::dragOut;
using widget_test::enter;
using widget_test::inkBounds;
using widget_test::near;
using widget_test::nearAtItsAlpha;
using widget_test::pixel;
using widget_test::press;
using widget_test::releaseInside;
using widget_test::releaseOutside;
using widget_test::render;
using widget_test::runSteps;
using widget_test::Step;
using widget_test::strongestIn;

namespace
{
using S = DrawState;

// The face goes in every case, so a render holds nothing but the parts asked for. Nothing is put
// back, and each part to be looked at needs a button of its own.
void clearAllBut (UndoRedoButton& button, bool keepRing, bool keepVeil, bool keepIcon)
{
    button.faceImage = {};

    if (! keepRing)
        button.ring = nullptr;

    if (! keepVeil)
        button.disc = nullptr;

    if (! keepIcon)
        button.icon = nullptr;
}
} // namespace

// Each row gives an action, the state it must leave behind and the clicks counted so far. The rows
// build on one another: the click made by the release inside stays at 1 down to the end, since
// neither the release outside nor a press while disabled may add one. Disabled is shown as
// onNormal, and enabling again leads to offNormal although the mouse entered in between.
TEST (UndoRedoButton, StateTable)
{
    const auto disable = [] (UndoRedoButton& b)
    { b.setEnabled (false); };
    const auto enable = [] (UndoRedoButton& b)
    { b.setEnabled (true); };

    // clang-format off
    const std::vector<Step<UndoRedoButton>> steps {
        { "enter",               enter,          S::offOver,   0 },
        { "enabled while over",  enable,         S::offOver,   0 },
        { "press",               press,          S::offDown,   0 },
        { "release inside",      releaseInside,  S::offOver,   1 },
        { "press",               press,          S::offDown,   1 },
        { "drag out",            dragOut,        S::offDown,   1 },
        { "release outside",     releaseOutside, S::offNormal, 1 },
        { "disabled",            disable,        S::onNormal,  1 },
        { "enter",               enter,          S::onNormal,  1 },
        { "press",               press,          S::onNormal,  1 },
        { "release",             releaseInside,  S::onNormal,  1 },
        { "disabled again",      disable,        S::onNormal,  1 },
        { "enabled",             enable,         S::offNormal, 1 },
    };
    // clang-format on

    UndoRedoButton undo ("icon_undo.svg", "Undo");
    FeedbackButton like ("icon_like.svg", "I like this");
    undo.setSize (29, 29);
    like.setSize (29, 97);

    for (auto* button : std::initializer_list<UndoRedoButton*> { &undo, &like })
    {
        // The count starts again at 0 for each button, as the table's totals require.
        int clicks = 0;
        button->onClick = [&]
        { ++clicks; };
        runSteps (*button, clicks, steps, [&] (const std::string& what)
                  {
                      EXPECT_EQ (button->enabled, button->drawState != S::onNormal) << what;
                      EXPECT_TRUE (button->isEnabled()) << what << ": juce::Component's enablement is left alone"; });
    }

    EXPECT_EQ (undo.getTooltip(), "Undo");
    EXPECT_EQ (like.getTooltip(), "I like this");
}

// juce::Component::setEnabled is not virtual, so the static type of the expression decides which
// setEnabled runs. A call through UndoRedoButton changes the flag and the drawn state, while one
// through juce::Component leaves both alone.
TEST (UndoRedoButton, TheHidingSetEnabledRunsThroughEitherClass)
{
    FeedbackButton dislike ("icon_dislike.svg", "I don't like this");

    dislike.setEnabled (false);
    EXPECT_FALSE (dislike.enabled);
    EXPECT_EQ (dislike.drawState, S::onNormal);

    static_cast<UndoRedoButton&> (dislike).setEnabled (true);
    EXPECT_TRUE (dislike.enabled);
    EXPECT_EQ (dislike.drawState, S::offNormal);

    // juce::Component's own is another thing altogether.
    static_cast<juce::Component&> (dislike).setEnabled (false);
    EXPECT_TRUE (dislike.enabled);
    EXPECT_EQ (dislike.drawState, S::offNormal);
}

TEST (UndoRedoButton, RingStrengthVeilAndIconColourByState)
{
    UndoRedoButton undo ("icon_undo.svg", "Undo");
    undo.setSize (29, 29);
    clearAllBut (undo, true, false, false);
    undo.drawState = S::offOver;
    auto image = render (undo);
    // The strip is ten pixels wide at half height, where the ring crosses the left edge. Its
    // strongest pixel is found once, in offOver at full strength, and the same spot is read in the
    // other states. With a full alpha of 200, offNormal would have to give 100 and the disabled
    // state 50, within 2.
    const auto probe = strongestIn (image, { 0, 14, 10, 1 });
    const auto full = (float) pixel (image, probe.x, probe.y).getAlpha();

    // clang-format off
    const std::vector<std::tuple<int, float, int, juce::Colour>> states {
        { S::offNormal, 0.5f,  0,  juce::Colour (0xffb3b3b3) },
        { S::offOver,   1.0f,  26, juce::Colours::white },
        { S::offDown,   1.0f,  51, juce::Colours::white },
        { S::onNormal,  0.25f, 0,  juce::Colour (0x1affffff) },
    };
    // clang-format on

    for (const auto& [state, ringStrength, veilAlpha, iconColour] : states)
    {
        SCOPED_TRACE ("state " + std::to_string (state));
        // One button per part, because ring, veil and icon would otherwise blend into one reading.
        // The state is set directly, without mouse events.
        UndoRedoButton ring ("icon_undo.svg", "Undo"), veil ("icon_undo.svg", "Undo"), icon ("icon_undo.svg", "Undo");

        for (auto* b : { &ring, &veil, &icon })
        {
            b->setSize (29, 29);
            b->drawState = state;
        }

        clearAllBut (ring, true, false, false);
        clearAllBut (veil, false, true, false);
        clearAllBut (icon, false, false, true);

        const auto seenRing = pixel (render (ring), probe.x, probe.y);
        EXPECT_NEAR ((float) seenRing.getAlpha(), full * ringStrength, 2.0f);
        // The expected colour repeats the red channel three times, so the check holds when green
        // and blue agree with red, whatever the shade.
        EXPECT_TRUE (nearAtItsAlpha (seenRing, juce::Colour (seenRing.getRed(), seenRing.getRed(), seenRing.getRed()), 2)) << "grey in every state";

        // A white veil of 0.1 gives an alpha of 25.5, rounded to 26, and one of 0.2 gives 51.
        // Pixel 14 is the middle of 29.
        EXPECT_EQ ((int) pixel (render (veil), 14, 14).getAlpha(), veilAlpha);

        // At four times the size the icon's strokes cover whole pixels, so the strongest one shows
        // the true colour and not a blended edge.
        image = render (icon, 4.0f);
        const auto at = strongestIn (image, image.getBounds());
        EXPECT_TRUE (near (pixel (image, at.x, at.y), iconColour, 3)) << describe (pixel (image, at.x, at.y));
    }
}

TEST (UndoRedoButton, TheFeedbackButtonsKeepTheirDiscRoundAndCentred)
{
    FeedbackButton like ("icon_like.svg", "I like this");
    like.setSize (29, 97);
    // Without the icon the ink measured is that of the face alone.
    like.icon = nullptr;

    auto image = render (like);
    const auto face = inkBounds (image, image.getBounds(), 200);
    EXPECT_NEAR (face.getWidth(), 29, 1);
    EXPECT_NEAR (face.getHeight(), 29, 1);
    // The middle of 97 rows is 48.5, and the integer rectangle rounds it to 48.
    EXPECT_NEAR (face.getCentreY(), 48, 1);

    UndoRedoButton undo ("icon_undo.svg", "Undo");
    undo.setSize (29, 97);
    image = render (undo);
    EXPECT_GT (inkBounds (image, image.getBounds(), 200).getHeight(), 90) << "undo stretches its face";
}

TEST (UndoRedoButton, TheIconOffsetMovesTheThumb)
{
    // Returns the icon's bounds in button pixels. Rendering at 4 and dividing by 4 measures in
    // quarter pixels, and an offset of one pixel moves the ink by exactly four, which allows the
    // tolerance of 0.01 below.
    const auto iconInk = [] (const char* name, juce::Point<int> offset)
    {
        FeedbackButton button (name, {});
        button.setSize (29, 97);
        clearAllBut (button, false, false, true);
        button.iconOffset = offset;
        const auto image = render (button, 4.0f);
        return inkBounds (image, image.getBounds(), 0).toFloat() / 4.0f;
    };

    for (const auto* name : { "icon_like.svg", "icon_dislike.svg" })
    {
        const auto centred = iconInk (name, {});
        // The longer side follows the width of 29 and not the height of 97: 0.39 * 29 is about
        // 11.3 pixels. The undo icon further down takes 0.35, about 10.2.
        EXPECT_NEAR (std::max (centred.getWidth(), centred.getHeight()), 0.39f * 29, 0.5f) << name;
        EXPECT_NEAR (centred.getCentreY(), 48.5f, 0.5f) << name;
        EXPECT_NEAR (iconInk (name, { 0, -1 }).getY(), centred.getY() - 1, 0.01f) << name;
        EXPECT_NEAR (iconInk (name, { 0, 1 }).getY(), centred.getY() + 1, 0.01f) << name;
    }

    UndoRedoButton undo ("icon_undo.svg", {});
    undo.setSize (29, 29);
    clearAllBut (undo, false, false, true);
    const auto image = render (undo, 4.0f);
    const auto ink = inkBounds (image, image.getBounds(), 0).toFloat() / 4.0f;
    EXPECT_NEAR (std::max (ink.getWidth(), ink.getHeight()), 0.35f * 29, 0.5f);
}

TEST (UndoRedoButton, EachClassKnowsOnlyItsOwnIcons)
{
    EXPECT_NE (UndoRedoButton ("icon_redo.svg", {}).icon, nullptr);
    EXPECT_EQ (UndoRedoButton ("icon_like.svg", {}).icon, nullptr);
    EXPECT_NE (FeedbackButton ("icon_dislike.svg", {}).icon, nullptr);
    EXPECT_EQ (FeedbackButton ("icon_undo.svg", {}).icon, nullptr);

    // The name has to match in full, extension included. An unknown one leaves the icon null, and
    // the button still gets its initial size of 35 by 35.
    UndoRedoButton unknown ("icon_undo", {});
    EXPECT_EQ (unknown.icon, nullptr);
    EXPECT_EQ (unknown.getWidth(), 35);
    EXPECT_EQ (unknown.getHeight(), 35);
    unknown.setSize (29, 29);
    unknown.faceImage = {};
    unknown.ring = nullptr;
    // The disc is still there, but at rest its veil has an opacity of 0, so no ink may remain.
    EXPECT_TRUE (inkBounds (render (unknown), { 0, 0, 29, 29 }, 0).isEmpty());
}
