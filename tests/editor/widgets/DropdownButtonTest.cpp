// The key, mode and octave dropdowns: states, text, looks and a size of nothing.

#include "editor/widgets/KeyDropdownButton.h"
#include "editor/widgets/ModeDropdownButton.h"
#include "editor/widgets/OctaveDropdownButton.h"
#include "editor/widgets/ShapeMask.h"
#include "editor/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

using widget_test::countRepaints;
using widget_test::describe;
using widget_test::dragOut;
using widget_test::enter;
using widget_test::inkBounds;
using widget_test::leave;
using widget_test::mouseEvent;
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

struct Kind
{
    const char* name;
    // The mode and octave dropdowns derive from KeyDropdownButton, so one pointer type lets the
    // same test code run on all three.
    std::function<std::unique_ptr<KeyDropdownButton>()> make;
    const char* initialText;
    juce::Point<int> size;
};

/** A dropdown of the kind at its laid-out size, without its face. */
std::unique_ptr<KeyDropdownButton> faceless (const Kind& kind)
{
    auto dropdown = kind.make();
    dropdown->setSize (kind.size.x, kind.size.y);
    // Cleared after the sizing, so that a face set up while sizing does not remain. Without it,
    // pixels measured later belong to the outline, veil, grip or text.
    dropdown->faceImage = {};
    return dropdown;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<Kind>& kinds()
{
    // clang-format off
    static const std::vector<Kind> all {
        { "key",    [] { return std::make_unique<KeyDropdownButton>(); },    "C",     { 55, 36 } },
        { "mode",   [] { return std::make_unique<ModeDropdownButton>(); },   "Major", { 61, 36 } },
        { "octave", [] { return std::make_unique<OctaveDropdownButton>(); }, "0",     { 69, 31 } },
    };
    // clang-format on
    return all;
}
} // namespace

TEST (DropdownButton, StateTable)
{
    const auto disable = [] (KeyDropdownButton& b)
    { b.setEnabled (false); };
    const auto enable = [] (KeyDropdownButton& b)
    { b.setEnabled (true); };
    // Stands in for the end of the menu, which puts the state back to normal without any mouse
    // event.
    const auto menuCloses = [] (KeyDropdownButton& b)
    { b.setDrawState (S::onNormal); };

    // clang-format off
    const std::vector<Step<KeyDropdownButton>> steps {
        { "enter",           enter,          S::onOver,   0 },
        { "press",           press,          S::onDown,   0 },
        { "release inside",  releaseInside,  S::onOver,   1 },
        { "menu closes",     menuCloses,     S::onNormal, 1 },
        { "press",           press,          S::onDown,   1 },
        { "drag out",        dragOut,        S::onDown,   1 },
        { "release outside", releaseOutside, S::onNormal, 1 },
        { "enter",           enter,          S::onOver,   1 },
        { "disabled",        disable,        S::onOver,   1 },
        { "leave",           leave,          S::onOver,   1 },
        { "press",           press,          S::onOver,   1 },
        { "release",         releaseInside,  S::onOver,   1 },
        { "enabled",         enable,         S::onNormal, 1 },
        { "enabled again",   enable,         S::onNormal, 1 },
    };
    // clang-format on

    for (const auto& kind : kinds())
    {
        SCOPED_TRACE (kind.name);
        // A new dropdown and a new click count for each kind, since the steps depend on one
        // another: each starts in the state the previous one left, and the last column is the
        // running total of clicks. While disabled the dropdown keeps the state it had, here
        // onOver, and ignores the mouse; enabling it returns it to onNormal.
        auto dropdown = kind.make();
        dropdown->setSize (kind.size.x, kind.size.y);
        EXPECT_EQ (dropdown->drawState, S::onNormal);
        EXPECT_EQ (dropdown->text, kind.initialText);

        int clicks = 0;
        dropdown->onClick = [&]
        { ++clicks; };
        runSteps (*dropdown, clicks, steps, [&] (const std::string& what)
                  { EXPECT_TRUE (dropdown->isEnabled()) << what << ": juce::Component's enablement is left alone"; });
    }
}

TEST (DropdownButton, ReleaseCountsInsideTheIntegerBoundsOnly)
{
    KeyDropdownButton dropdown;
    dropdown.setSize (55, 36);
    int clicks = 0;
    dropdown.onClick = [&]
    { ++clicks; };

    // For a width of 55 and a height of 36 the last pixels inside are 54 and 35. The left and top
    // edges belong to the button, the right and bottom ones do not, so x = 55 is already outside.
    for (const auto& [x, y, inside] : { std::tuple { 0.0f, 0.0f, true }, std::tuple { 54.0f, 35.0f, true }, std::tuple { 55.0f, 10.0f, false }, std::tuple { 10.0f, -1.0f, false } })
    {
        // The count runs on over all cases, so each is judged by its own difference.
        const auto before = clicks;
        press (dropdown);
        dropdown.mouseUp (mouseEvent (dropdown, { x, y }));
        EXPECT_EQ (clicks - before, inside ? 1 : 0) << x << ", " << y;
    }
}

TEST (DropdownButton, SetTextRepaintsOnlyAChangedText)
{
    KeyDropdownButton dropdown;
    dropdown.setSize (55, 36);
    // Counting begins after setSize, so repaints caused by the sizing are left out.
    auto& repaints = countRepaints (dropdown);

    // "C" is the text a key dropdown starts with, so this changes nothing.
    dropdown.setText ("C");
    EXPECT_EQ (repaints.count, 0);
    dropdown.setText ("G");
    EXPECT_GT (repaints.count, 0);
    EXPECT_EQ (dropdown.text, "G");
}

TEST (DropdownButton, OutlineVeilAndTextByState)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE (kind.name);
        auto dropdown = faceless (kind);
        const auto w = kind.size.x;
        const auto h = kind.size.y;
        // Removed so that outline, veil and text can be measured one at a time.
        dropdown->grip = nullptr;

        for (const auto state : { S::onNormal, S::onOver, S::onDown })
        {
            dropdown->drawState = state;
            // Emptied on each pass, because the previous state's pass ended with "G" at the
            // centre, where the veil is measured.
            dropdown->text = {};

            // The outline is orange at full strength in every state.
            std::unique_ptr<juce::Drawable> veil;
            // Takes the veil out without destroying it, so the outline is measured alone. The
            // second swap puts the same drawable back.
            std::swap (veil, dropdown->veil);
            auto image = render (*dropdown);
            // Searches one row at half height in the left third, where the left side of the
            // outline is the only thing drawn.
            const auto edge = strongestIn (image, { 0, h / 2, w / 3, 1 });
            const auto outline = pixel (image, edge.x, edge.y);
            EXPECT_GT (outline.getAlpha(), 100) << describe (outline);
            // A fifth of the way from the first orange to the second: green goes from 150 towards
            // 194 and reaches about 159, while red and blue barely move.
            EXPECT_TRUE (nearAtItsAlpha (outline, juce::Colour (0xfffb960b).interpolatedWith (juce::Colour (0xffffc20f), 0.2f), 12)) << describe (outline);

            std::swap (veil, dropdown->veil);
            image = render (*dropdown);
            const auto centre = pixel (image, w / 2, h / 2);
            // A tenth of full alpha when hovered (25.5, rounded to 26) and a fifth when pressed
            // (51). With text, face and grip gone, the alpha at the centre is the veil's own.
            const auto expectedVeil = state == S::onOver ? 26 : state == S::onDown ? 51
                                                                                   : 0;
            EXPECT_EQ ((int) centre.getAlpha(), expectedVeil) << "state " << state;

            dropdown->text = "G";
            image = render (*dropdown);
            // The strongest pixel is taken because the soft edges of the letter mix with what lies
            // beneath.
            const auto at = strongestIn (image, { w / 2 - 8, h / 4, 16, h / 2 });
            const auto text = pixel (image, at.x, at.y);
            EXPECT_TRUE (near (text, state == S::onNormal ? juce::Colour (0xffe6e6e6) : juce::Colours::white, 3)) << describe (text);
        }
    }
}

TEST (DropdownButton, TheGripSitsInAStripAlongTheBottom)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE (kind.name);
        auto dropdown = faceless (kind);
        const auto w = kind.size.x;
        const auto h = kind.size.y;
        // With the outline, face and text gone, and no veil in the normal state, all the ink left
        // is the grip's.
        dropdown->outline = nullptr;
        dropdown->text = {};

        // Rendered at four times the size and divided back, which measures the grip to a quarter
        // of a pixel.
        const auto ink = inkBounds (render (*dropdown, 4.0f), { 0, 0, 4 * w, 4 * h }).toFloat() / 4.0f;
        // For the key dropdown, 36 high, the strip is 5.04 pixels tall and ends at 32. For the
        // octave, 31 high, it is 5.27 tall and ends at 29.
        const auto strip = (float) h * (kind.name == std::string ("octave") ? 0.17f : 0.14f);
        const auto raise = kind.name == std::string ("octave") ? 2.0f : 4.0f;

        EXPECT_NEAR (ink.getBottom(), (float) h - raise, 0.5f);
        EXPECT_NEAR (ink.getHeight(), strip, 0.5f);
        EXPECT_NEAR (ink.getCentreX(), (float) w / 2, 0.5f);
    }
}

TEST (DropdownButton, TheOctaveTextStaysClearOfTheArrows)
{
    OctaveDropdownButton dropdown;
    dropdown.setSize (69, 31);
    dropdown.faceImage = {};
    dropdown.outline = nullptr;
    dropdown.grip = nullptr;

    // The last text is far too long for the room between the arrows, and must still keep within
    // it.
    for (const auto* text : { "+3", "-3", "0", "+3333333" })
    {
        dropdown.setText (text);
        const auto ink = inkBounds (render (dropdown), { 0, 0, 69, 31 });
        // 15 pixels on each side are kept for the arrows, which leaves the columns from 15 up to
        // 54 for text.
        EXPECT_GE (ink.getX(), 15) << text;
        EXPECT_LE (ink.getRight(), 69 - 15) << text;
        EXPECT_NEAR (ink.getCentreX(), 34.5f, 1.5f) << text;
    }
}

TEST (DropdownButton, WithoutASizeNothingIsDrawn)
{
    // Before the layout gives it bounds, a dropdown's grip image would have no pixels.
    EXPECT_FALSE (ShapeMask::render (KeyDropdownButton().grip.get(), 0, 10).isValid());
    // The temporary dropdown lives until the whole expression ends, so its grip is still there
    // while it is rendered.
    EXPECT_FALSE (ShapeMask::render (KeyDropdownButton().grip.get(), 10, 0).isValid());

    for (const auto& kind : kinds())
    {
        // The last size has pixels but is lower than the 4 by which the key and mode grips are
        // raised. For it the test only asks that painting gets through.
        for (const auto& size : { juce::Point<int> { 0, 36 }, juce::Point<int> { 55, 0 }, juce::Point<int> { 55, 3 } })
        {
            auto dropdown = kind.make();
            dropdown->setSize (size.x, size.y);
            // Cleared, and larger than the sizes tried, so ink outside the dropdown's own bounds
            // would show as well. paint is called directly because a component without a size has
            // no snapshot to take.
            juce::Image canvas (juce::Image::ARGB, 60, 40, true);
            juce::Graphics g (canvas);
            dropdown->paint (g);

            if (size.x == 0 || size.y == 0)
            {
                EXPECT_TRUE (inkBounds (canvas, canvas.getBounds(), 0).isEmpty()) << kind.name;
            }
        }
    }
}
