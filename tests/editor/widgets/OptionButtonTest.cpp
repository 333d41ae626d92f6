// Option buttons: their draw states, radio groups, click handler and looks.

#include "editor/widgets/AlgorithmButton.h"
#include "editor/widgets/BarsButton.h"
#include "editor/widgets/ComplexityButton.h"
#include "editor/widgets/PositionButton.h"
#include "editor/widgets/ShapeMask.h"
#include "editor/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

using widget_test::countRepaints;
using widget_test::describe;
using widget_test::dragOut;
using widget_test::enter;
using widget_test::inkBounds;
using widget_test::leave;
using widget_test::nearAtItsAlpha;
using widget_test::nearRgb;
using widget_test::outlineEnds;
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
using OptionStep = Step<OptionButton>;

// These four give the step tables plain functions of one argument. The two toggle helpers pass
// dontSendNotification, so a step that sets the state from code adds nothing to the click count.
void activate (OptionButton& b) { b.setActive (true); }
void deactivate (OptionButton& b) { b.setActive (false); }
void toggleOn (OptionButton& b) { b.setToggle (true, juce::dontSendNotification); }
void toggleOff (OptionButton& b) { b.setToggle (false, juce::dontSendNotification); }

/** Removes the face so that outline, veil and text show over transparent pixels. */
void dropFaces (OptionButton& button)
{
    // The face images are reached through the concrete classes, and the bars have two of them, one
    // per toggle state. A kind of button that is missing from this chain keeps its face without
    // any error, and the pixel tests below would then read the face instead of the outline, veil
    // or text, so a new kind needs a branch here.
    if (auto* bars = dynamic_cast<BarsButton*> (&button))
        bars->faceOffImage = bars->faceOnImage = {};
    else if (auto* algorithm = dynamic_cast<AlgorithmButton*> (&button))
        algorithm->faceImage = {};
    else if (auto* position = dynamic_cast<PositionButton*> (&button))
        position->faceImage = {};
    else if (auto* complexity = dynamic_cast<ComplexityButton*> (&button))
        complexity->faceImage = {};
}

/** The colour of a diagonal gradient from (0, 0) to the button's far corner at the
    centre of pixel p. */
juce::Colour colourAt (const juce::ColourGradient& gradient, juce::Point<int> p)
{
    // The pixel's centre is projected onto the diagonal, which gives its share of the way from
    // start to end. For a 63 by 36 button, pixel (4, 18) has its centre at (4.5, 18.5): (4.5 * 63
    // + 18.5 * 36) / (63 * 63 + 36 * 36) = 949.5 / 5265, about 0.18. The centre is not taken
    // relative to point1, so this holds only for gradients that start at the origin.
    const auto d = gradient.point2 - gradient.point1;
    const auto centre = p.toFloat() + juce::Point<float> (0.5f, 0.5f);
    return gradient.getColourAtPosition ((double) (centre.getDotProduct (d) / d.getDotProduct (d)));
}

struct Clicked
{
    explicit Clicked (OptionButton& button)
    {
        // The handler keeps a pointer to this object, so the object must stay in place and live
        // for as long as the button can still be clicked. It also replaces any handler set before.
        button.onClick = [this]
        { ++count; };
    }

    int count = 0;
};
} // namespace

// Each row holds a name, an action, the draw state expected after it and the clicks expected so
// far. The first table follows the mouse on an active button, where a release outside still
// toggles and counts as a click. The second shows that an inactive button ignores the mouse, and
// that turning it on from code gives it the plain "on" look until it is made inactive again. Rows
// build on the state left by the rows before, so their order matters.
TEST (OptionButton, StateTable)
{
    // clang-format off
    const std::vector<std::vector<OptionStep>> tables {
        { { "enter",              enter,          S::offOver,     0 },
          { "leave",              leave,          S::offNormal,   0 },
          { "enter again",        enter,          S::offOver,     0 },
          { "press",              press,          S::offDown,     0 },
          { "release inside",     releaseInside,  S::onOver,      1 },
          { "leave",              leave,          S::onNormal,    1 },
          { "press",              press,          S::onDown,      1 },
          { "drag out",           dragOut,        S::onDown,      1 },
          { "release outside",    releaseOutside, S::offOver,     2 },
          { "leave",              leave,          S::offNormal,   2 } },
        { { "inactive",           deactivate,     S::disabledOff, 0 },
          { "enter",              enter,          S::disabledOff, 0 },
          { "press",              press,          S::disabledOff, 0 },
          { "release",            releaseInside,  S::disabledOff, 0 },
          { "leave",              leave,          S::disabledOff, 0 },
          { "turned on inactive", toggleOn,       S::onNormal,    0 },
          { "inactive again",     deactivate,     S::disabledOn,  0 },
          { "active",             activate,       S::onNormal,    0 },
          { "active again",       activate,       S::onNormal,    0 },
          { "turned off",         toggleOff,      S::offNormal,   0 },
          { "turned off again",   toggleOff,      S::offNormal,   0 } },
    };
    // clang-format on

    for (const auto& table : tables)
    {
        // A new button per table makes each one start off, active and with no clicks.
        AlgorithmButton button ("Riff");
        const Clicked clicked (button);
        runSteps<OptionButton> (button, clicked.count, table, [&] (const std::string& what)
                                {
                                    // On and off are held in three places: the button's own flag,
                                    // the draw state and juce::Button's toggle state. These checks
                                    // fail as soon as a step updates one and forgets another.
                                    EXPECT_EQ (button.toggled, S::isOn (button.drawState)) << what;
                                    EXPECT_EQ (button.getToggleState(), button.toggled) << what;
                                    // Here being inactive also disables the juce component, so the
                                    // two flags have to move together.
                                    EXPECT_EQ (button.isEnabled(), button.active) << what; });
    }
}

TEST (OptionButton, AClickWithoutTogglingChangesOnlyTheLookAndCalls)
{
    BarsButton button ("2");
    const Clicked clicked (button);
    // With this flag off, the press and release that lead to onOver in the state table end in
    // offOver: the button is hovered and still off, but its handler has run.
    button.clickTogglesState = false;

    press (button);
    releaseInside (button);

    EXPECT_FALSE (button.toggled);
    EXPECT_EQ (button.drawState, S::offOver);
    EXPECT_EQ (clicked.count, 1);
}

TEST (OptionButton, TheOwnClickHandlerRunsAndJuceButtonsStaysUnused)
{
    AlgorithmButton button ("Riff");
    int own = 0;
    int inherited = 0;
    // OptionButton has an onClick of its own that hides the one in juce::Button. The cast below is
    // needed to reach the inherited member; without it both handlers would be assigned to the same
    // place and the second would replace the first.
    button.onClick = [&]
    { ++own; };
    static_cast<juce::Button&> (button).onClick = [&]
    { ++inherited; };

    press (button);
    releaseInside (button);
    // The click has left the button on. It is turned off silently first because juce::Button
    // notifies only about a change, so turning on a button that is already on would not call the
    // inherited handler.
    toggleOff (button);
    button.setToggle (true, juce::sendNotificationSync);

    EXPECT_EQ (own, 1);
    EXPECT_EQ (inherited, 1) << "only the toggle that asked for a notification reaches juce::Button's";
}

// A group is made of siblings with the same number and the same class. Before the click on flat,
// riff and three others are on; only riff shares both the number and the class with flat, so only
// riff may go off.
TEST (OptionButton, RadioGroups)
{
    juce::Component parent;
    AlgorithmButton riff ("Riff"), flat ("Flat"), otherGroup ("Other");
    BarsButton barsInGroupOne ("1");
    ComplexityButton complexityInGroupOne ("Any");

    // Each button is turned on while it has no parent yet, so it has no siblings at that moment
    // and all five can be on together despite sharing a number.
    for (auto* b : std::initializer_list<OptionButton*> { &riff, &flat, &otherGroup, &barsInGroupOne, &complexityInGroupOne })
    {
        b->radioGroup = 1;
        b->setToggle (true, juce::dontSendNotification);
        parent.addAndMakeVisible (b);
    }

    otherGroup.radioGroup = 2;
    flat.setToggle (false, juce::dontSendNotification);

    // It starts as false, so the test also fails if flat's handler never runs. The handler reads
    // riff at the time of the call, which fixes the order: siblings go off first, then the clicked
    // button's handler is called, and a handler can rely on finding one button on.
    bool riffWasOffBeforeFlatsHandler = false;
    flat.onClick = [&]
    { riffWasOffBeforeFlatsHandler = ! riff.toggled && ! riff.getToggleState(); };
    int riffClicks = 0;
    riff.onClick = [&]
    { ++riffClicks; };

    press (flat);
    releaseInside (flat);

    EXPECT_TRUE (riffWasOffBeforeFlatsHandler);
    EXPECT_EQ (riff.drawState, S::offNormal);
    EXPECT_TRUE (flat.toggled);
    EXPECT_TRUE (flat.getToggleState());
    EXPECT_EQ (flat.drawState, S::onOver);
    EXPECT_EQ (otherGroup.drawState, S::onNormal) << "another group";
    EXPECT_TRUE (barsInGroupOne.toggled) << "another class";
    EXPECT_TRUE (complexityInGroupOne.toggled) << "another class";

    // A radio button that is on stays on, and its handler still runs.
    press (flat);
    releaseInside (flat);
    EXPECT_TRUE (flat.toggled);
    EXPECT_EQ (flat.drawState, S::onOver);
    EXPECT_FALSE (riff.toggled);

    press (riff);
    releaseOutside (riff);
    EXPECT_TRUE (riff.toggled) << "a release anywhere counts";
    EXPECT_FALSE (flat.toggled);
    // The one click is riff's own. Being turned off by the click on flat did not call riff's
    // handler.
    EXPECT_EQ (riffClicks, 1);
}

// Siblings are found through the parent, and here there is none. The click still has to turn the
// button on.
TEST (OptionButton, ARadioButtonWithoutParentTurnsOnAlone)
{
    AlgorithmButton lone ("Riff");
    lone.radioGroup = 1;

    press (lone);
    releaseInside (lone);

    EXPECT_TRUE (lone.toggled);
    EXPECT_EQ (lone.drawState, S::onOver);
}

TEST (OptionButton, AnInactiveSiblingTurnedOffKeepsItsInactiveLook)
{
    // The offline look: bars 1 and 2 usable, 4 and 8 inactive, 8 chosen.
    juce::Component parent;
    BarsButton one ("1"), two ("2"), four ("4"), eight ("8");

    for (auto* b : { &one, &two, &four, &eight })
    {
        b->radioGroup = 2;
        parent.addAndMakeVisible (b);
    }

    // Eight is turned on before it is made inactive. The other way round, setToggle would give it
    // the onNormal look, as the state table shows.
    eight.setToggle (true, juce::dontSendNotification);
    four.setActive (false);
    eight.setActive (false);
    ASSERT_EQ (eight.drawState, S::disabledOn);

    // The counters are attached after the setup, so they see only what the click on one causes.
    auto& eightRepaints = countRepaints (eight);
    auto& fourRepaints = countRepaints (four);
    press (one);
    releaseInside (one);

    EXPECT_TRUE (one.toggled);
    EXPECT_FALSE (eight.toggled);
    EXPECT_FALSE (eight.getToggleState());
    // Losing its place in the group changes the look from disabledOn to disabledOff and not to
    // offNormal, which would make an unusable button look usable.
    EXPECT_EQ (eight.drawState, S::disabledOff);
    EXPECT_GT (eightRepaints.count, 0);
    EXPECT_EQ (four.drawState, S::disabledOff);
    // Four was off already, so the click changes nothing about it and must not repaint it.
    EXPECT_EQ (fourRepaints.count, 0);
    EXPECT_EQ (two.drawState, S::offNormal);

    // It stays inactive: the mouse still does nothing to it.
    enter (eight);
    press (eight);
    releaseInside (eight);
    EXPECT_FALSE (eight.toggled);
    EXPECT_EQ (eight.drawState, S::disabledOff);
}

namespace
{
// One row per look of option button, shared by the pixel tests below. The factory gives every test
// a fresh button, because the tests strip parts from it and overwrite its draw state.
struct Kind
{
    const char* name;
    std::function<std::unique_ptr<OptionButton>()> make;
    // The size the constructor gives, before any layout. The drawing tests use laidOutSize
    // instead.
    juce::Point<int> constructedSize;
    juce::Point<int> laidOutSize;
    // Side of the centred square that the outline is fitted to, in pixels at laidOutSize.
    float outlineSquare;
};

const std::vector<Kind>& kinds()
{
    // clang-format off
    static const std::vector<Kind> all {
        { "algorithm",       [] { return std::make_unique<AlgorithmButton> ("Riff"); },          { 75, 35 }, { 63, 36 }, 55.0f },
        { "bars",            [] { return std::make_unique<BarsButton> ("4"); },                  { 21, 21 }, { 29, 36 }, 21.7f },
        { "position narrow", [] { return std::make_unique<PositionButton> ("Any", false); },     { 75, 35 }, { 63, 31 }, 54.1f },
        { "position wide",   [] { return std::make_unique<PositionButton> ("Offbeat", true); },  { 85, 35 }, { 69, 31 }, 62.1f },
        { "complexity",      [] { return std::make_unique<ComplexityButton> ("High"); },         { 85, 35 }, { 69, 36 }, 62.1f },
    };
    // clang-format on
    return all;
}
} // namespace

// The outline is centred, so its ink should start and end half a square from the middle. For the
// algorithm button, 63 wide with a square of 55, that is 31.5 - 27.5 = 4 and 31.5 + 27.5 = 59.
TEST (OptionButton, EachKindHasItsSizeAndOutlineSquare)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE (kind.name);
        auto button = kind.make();
        EXPECT_EQ (button->getWidth(), kind.constructedSize.x);
        EXPECT_EQ (button->getHeight(), kind.constructedSize.y);

        button->setSize (kind.laidOutSize.x, kind.laidOutSize.y);
        dropFaces (*button);
        button->text = {};
        // Setting drawState directly draws a state without sending mouse events or changing the
        // toggle and active flags.
        button->drawState = S::offOver;
        const auto image = render (*button);
        const auto ink = inkBounds (image, image.getBounds());

        // The outline fills its square across (pills) or both ways (the bars' ring).
        const auto w = (float) kind.laidOutSize.x;
        EXPECT_NEAR ((float) ink.getX(), w / 2 - kind.outlineSquare / 2, 1.0f);
        EXPECT_NEAR ((float) ink.getRight(), w / 2 + kind.outlineSquare / 2, 1.0f);
    }
}

TEST (OptionButton, OutlineColourAndStrengthFollowTheState)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE (kind.name);
        auto button = kind.make();
        button->setSize (kind.laidOutSize.x, kind.laidOutSize.y);
        dropFaces (*button);
        // Text and veil go as well, so the probed pixel holds nothing but the outline.
        button->text = {};
        button->veil = nullptr;

        // The outline's leftmost pixels on the middle row, found at full strength.
        button->drawState = S::onNormal;
        auto image = render (*button);
        const auto w = kind.laidOutSize.x;
        const auto h = kind.laidOutSize.y;
        const auto probe = strongestIn (image, { 0, h / 2, w / 3, 1 });
        const auto fullAlpha = (float) pixel (image, probe.x, probe.y).getAlpha();
        // Every state is compared with a share of this value. If the probe had missed the outline,
        // full strength would be near zero and the comparisons would pass without proving
        // anything, so the test stops here.
        ASSERT_GT (fullAlpha, 100.0f);

        for (const auto& look : stateLooks())
        {
            SCOPED_TRACE ("state " + std::to_string (look.drawState));
            button->drawState = look.drawState;
            image = render (*button);
            const auto seen = pixel (image, probe.x, probe.y);
            EXPECT_NEAR ((float) seen.getAlpha(), fullAlpha * look.outlineStrength, 2.0f);

            const auto [start, end] = outlineEnds (look.orange);
            // The gradient spans the whole button, not the square the outline is fitted to, so the
            // expected colour depends on where the probe lies within w by h.
            const auto gradient = ShapeMask::diagonal (start, end, (float) w, (float) h);
            const auto expected = colourAt (gradient, probe);
            EXPECT_TRUE (nearAtItsAlpha (seen, expected, 3)) << describe (seen) << " for " << describe (expected) << " at " << probe.x << "," << probe.y;
        }
    }
}

TEST (OptionButton, VeilShowsWhileHoveredAndPressed)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE (kind.name);
        auto button = kind.make();
        button->setSize (kind.laidOutSize.x, kind.laidOutSize.y);
        dropFaces (*button);
        button->text = {};

        for (const auto& look : stateLooks())
        {
            button->drawState = look.drawState;
            const auto centre = pixel (render (*button), kind.laidOutSize.x / 2, kind.laidOutSize.y / 2);
            // Taking the expected alpha from a juce colour applies juce's own rounding to the
            // opacity, which lets the check below be exact.
            const auto expected = juce::Colours::white.withAlpha (look.veilOpacity);
            EXPECT_EQ ((int) centre.getAlpha(), (int) expected.getAlpha()) << "state " << look.drawState;

            // A fully transparent pixel keeps no colour to compare, so white is checked only where
            // there is a veil.
            if (expected.getAlpha() > 0)
            {
                EXPECT_TRUE (nearRgb (centre, juce::Colours::white, 0)) << describe (centre);
            }
        }
    }
}

TEST (OptionButton, TextColourFollowsTheState)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE (kind.name);
        auto button = kind.make();
        const auto w = kind.laidOutSize.x;
        const auto h = kind.laidOutSize.y;
        button->setSize (w, h);
        dropFaces (*button);

        for (const auto& look : stateLooks())
        {
            button->drawState = look.drawState;
            const auto image = render (*button);
            // The text's most solid pixel, away from the outline.
            const auto at = strongestIn (image, { w / 2 - w / 5, h / 2 - h / 5, 2 * (w / 5), 2 * (h / 5) });
            // For a 63 by 36 button the searched area is 24 by 14 pixels from (19, 11). The
            // divisions by 5 are rounded before doubling, so the area reaches equally far to both
            // sides of the middle.
            const auto seen = pixel (image, at.x, at.y);

            EXPECT_NEAR ((int) seen.getAlpha(), (int) look.text.getAlpha(), 3) << "state " << look.drawState;
            EXPECT_TRUE (nearRgb (seen, look.text, 3)) << "state " << look.drawState << ": " << describe (seen);
        }
    }
}

TEST (OptionButton, AnInactiveButtonThatIsOnShowsAFaintOrangeOutline)
{
    AlgorithmButton button ("Riff");
    button.setSize (63, 36);
    button.faceImage = {};
    // On first, then inactive: turning the button on last would bring back the onNormal look.
    button.setToggle (true, juce::dontSendNotification);
    button.setActive (false);

    const auto image = render (button);
    const auto at = strongestIn (image, { 0, 18, 20, 1 });
    const auto seen = pixel (image, at.x, at.y);

    // Orange shows as far more red than blue. The alpha limit of 80 out of 255 is what makes it
    // faint.
    EXPECT_GT (seen.getRed(), seen.getBlue() + 150) << describe (seen);
    EXPECT_LT (seen.getAlpha(), 80) << describe (seen);
}
