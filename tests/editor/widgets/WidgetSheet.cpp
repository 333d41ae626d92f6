/*
 * Builds one large component that shows the editor's widgets side by side in their various states,
 * and stores with each cell the checks that its pixels have to pass. The row builders make a
 * widget per state, drive it there with toggles and mouse events, and attach checks as functions.
 * The constructor adds the rows and then lays them out, which has to come last because positions
 * depend on the widgets' sizes. A check gets two CellPixels, the cell itself and the one at rest
 * to compare with, and reads them in the widget's own coordinates. CellPixels turns these into
 * pixels of the rendered sheet.
 */
#include "editor/widgets/WidgetSheet.h"

#include "editor/widgets/AlgorithmButton.h"
#include "editor/widgets/BarsButton.h"
#include "editor/widgets/ComplexityButton.h"
#include "editor/widgets/FeatureLabel.h"
#include "editor/widgets/FeedbackButton.h"
#include "editor/widgets/GenerateButton.h"
#include "editor/widgets/KeyDropdownButton.h"
#include "editor/widgets/ModeDropdownButton.h"
#include "editor/widgets/OctaveDropdownButton.h"
#include "editor/widgets/PositionButton.h"
#include "editor/widgets/PowerButton.h"
#include "editor/widgets/ShapeMask.h"
#include "editor/widgets/SimpleSvgButton.h"
#include "editor/widgets/ToggleSvgIconButton.h"
#include "editor/widgets/UndoRedoButton.h"
#include "editor/widgets/WidgetAssets.h"
#include "editor/widgets/WidgetTestSupport.h"

#include <BinaryData.h>

namespace widget_test
{
// The bounds are in the sheet's unscaled coordinates, and the scale says how many image pixels
// make one of them.
CellPixels::CellPixels (const juce::Image& sheetImage, juce::Rectangle<int> widgetBounds, float sheetScale)
    : sheet (sheetImage), bounds (widgetBounds), scale (sheetScale)
{
}

// For a widget at 200, 28 and a scale of 2, the point 14.5, 8 is read at pixel 429, 72. Fractions
// are cut off, and a point outside the image gives transparent black.
juce::Colour CellPixels::at (float x, float y) const
{
    return sheet.getPixelAt ((int) (((float) bounds.getX() + x) * scale), (int) (((float) bounds.getY() + y) * scale));
}

// Starts at 0, 0, since the measures below add the widget's position themselves.
juce::Rectangle<float> CellPixels::whole() const
{
    return bounds.withZeroOrigin().toFloat();
}

// Visits each pixel of the area once and returns the highest measure. The area is moved to the
// widget's place, scaled, widened to whole pixels and clipped to the sheet. If nothing is left of
// it, the result is the lowest int, which passes an upper limit but no lower one.
template <typename Measure>
int CellPixels::largest (juce::Rectangle<float> area, Measure&& measure) const
{
    const auto inSheet = ((area + bounds.getPosition().toFloat()) * scale).getSmallestIntegerContainer().getIntersection (sheet.getBounds());
    int best = std::numeric_limits<int>::min();

    for (int y = inSheet.getY(); y < inSheet.getBottom(); ++y)
        for (int x = inSheet.getX(); x < inSheet.getRight(); ++x)
            best = std::max (best, measure (sheet.getPixelAt (x, y)));

    return best;
}

// Red minus blue is 0 for any grey, however bright, and 251 - 11 = 240 for the orange 0xfffb960b.
// This tells hue from brightness.
int CellPixels::mostOrange (juce::Rectangle<float> area) const
{
    return largest (area, [] (juce::Colour c)
                    { return (int) c.getRed() - (int) c.getBlue(); });
}

// Red minus green is 0 for greys and white, and 255 - 64 = 191 for the red 0xffff4040.
int CellPixels::mostRed (juce::Rectangle<float> area) const
{
    return largest (area, [] (juce::Colour c)
                    { return (int) c.getRed() - (int) c.getGreen(); });
}

// Takes the strongest of the three channels, so a saturated colour counts as being as bright as
// white.
int CellPixels::brightest (juce::Rectangle<float> area) const
{
    return largest (area, [] (juce::Colour c)
                    { return std::max ({ (int) c.getRed(), (int) c.getGreen(), (int) c.getBlue() }); });
}

// Uses largest() merely to walk the area: the measure counts as a side effect, and its constant 0
// makes the returned maximum meaningless. The count is in sheet pixels, so at a scale of 2 the
// same drawing counts about four times as many.
int CellPixels::inked (juce::Rectangle<float> area) const
{
    int count = 0;
    largest (area, [&count] (juce::Colour c)
             {
                 count += near (c, WidgetSheet::background, 6) ? 0 : 1;
                 return 0; });
    return count;
}

namespace
{
    using S = DrawState;

    // The state is used as an index without a range check. The names have to follow the numbering
    // of DrawState, and the state has to lie between 0 and 7.
    const char* stateName (int state)
    {
        static const char* const names[] = { "offNormal", "offOver", "offDown", "onNormal", "onOver", "onDown", "disabledOff", "disabledOn" };
        return names[state];
    }

    // The checks ---------------------------------------------------------------------

    WidgetSheet::Check drawn()
    {
        // More than 20 pixels have to differ from the sheet's background, so a few stray ones do
        // not count as a drawing.
        return { "something is drawn", [] (const CellPixels& c, const CellPixels&)
                 { return c.inked (c.whole()) > 20; } };
    }

    /** The outline or ring shows orange exactly in the on states, faintly when inactive. */
    WidgetSheet::Check outlineHue (bool on, bool faint)
    {
        return { on ? (faint ? "a faint orange outline" : "an orange outline") : "a grey outline",
                 [on, faint] (const CellPixels& c, const CellPixels&)
                 {
                     // The most orange pixel decides, wherever in the widget it is. Grey has to
                     // stay below 10, faint lies between 16 and 119, and full starts at 121. The
                     // values between these ranges pass in no state, so a half-drawn outline is
                     // not taken for either neighbour. When on is false, faint plays no part.
                     const auto orange = c.mostOrange (c.whole());
                     return on ? (faint ? orange > 15 && orange < 120 : orange > 120) : orange < 10;
                 } };
    }

    /** The point lies under the veil: brighter than at rest by about the veil's opacity. */
    WidgetSheet::Check veilAt (juce::Point<float> p, float opacity)
    {
        return { "veil " + std::to_string (opacity),
                 [p, opacity] (const CellPixels& c, const CellPixels& rest)
                 {
                     // The veil is white laid over what is there. From a resting level of 48, an
                     // opacity of 0.1 gives 48 + 0.1 * 207 = 68.7, and 63 to 74 pass. An opacity
                     // of 0 asks for the resting level again. The point must be clear of text and
                     // outline, whose own changes between states would be mistaken for the veil.
                     const auto restLevel = (float) rest.at (p.x, p.y).getGreen();
                     const auto expected = restLevel + opacity * (255.0f - restLevel);
                     return std::abs ((float) c.at (p.x, p.y).getGreen() - expected) <= 6.0f;
                 } };
    }

    /** The brightest pixel of the text or icon area, within a range. */
    WidgetSheet::Check brightnessIn (juce::Rectangle<float> area, int low, int high, std::string what)
    {
        // Both limits are included. As a maximum is tested, a low upper limit speaks for the whole
        // area, while a lower limit needs just one bright pixel.
        return { what, [area, low, high] (const CellPixels& c, const CellPixels&)
                 {
                     const auto b = c.brightest (area);
                     return b >= low && b <= high;
                 } };
    }

    // Readings from 10 to 100 fail both ways, so a washed-out red is neither red nor not red.
    WidgetSheet::Check redIn (juce::Rectangle<float> area, bool red)
    {
        return { red ? "red" : "not red", [area, red] (const CellPixels& c, const CellPixels&)
                 { return red ? c.mostRed (area) > 100 : c.mostRed (area) < 10; } };
    }

    // Reads a single pixel, so the point has to lie on a flat part of the drawing. Callers widen
    // the tolerance to 40 where it falls on a small mark or a thin line.
    WidgetSheet::Check colourAt (juce::Point<float> p, juce::Colour colour, int tolerance = 3)
    {
        return { "colour " + describe (colour) + " at " + std::to_string (p.x) + "," + std::to_string (p.y),
                 [p, colour, tolerance] (const CellPixels& c, const CellPixels&)
                 { return nearRgb (c.at (p.x, p.y), colour, tolerance); } };
    }

    // Gives a centred part of the widget in its own coordinates: 0.4 of 63 by 36 is 25.2 by 14.4.
    // The widget must have its size before this is called.
    juce::Rectangle<float> middle (juce::Component& w, float share)
    {
        return w.getLocalBounds().toFloat().withSizeKeepingCentre ((float) w.getWidth() * share, (float) w.getHeight() * share);
    }

    // Making and driving widgets ----------------------------------------------------

    template <typename Widget, typename... Args>
    std::function<std::unique_ptr<Widget>()> maker (Args... args)
    {
        // The arguments are copied into the function, which can then make any number of equal
        // widgets. String literals arrive as pointers, so whatever is passed that way has to
        // outlive the function.
        return [=]
        { return std::make_unique<Widget> (args...); };
    }

    /** The feedback buttons as the window makes them, their icons moved by a pixel. */
    std::function<std::unique_ptr<UndoRedoButton>()> feedback (const char* icon, const char* tooltip, juce::Point<int> offset)
    {
        return [=]
        {
            auto button = std::make_unique<FeedbackButton> (icon, tooltip);
            button->iconOffset = offset;
            // Handed over as the base type so that undoRow takes both classes. Deleting through it
            // is sound because juce::Component has a virtual destructor.
            return std::unique_ptr<UndoRedoButton> (std::move (button));
        };
    }

    /** Puts a juce::Button into a mouse state once it is on the sheet. */
    std::function<void (juce::Component&)> settleAs (juce::Button::ButtonState state)
    {
        // The cast is unchecked: this may be given only to cells whose widget is a juce::Button
        // itself, not one wrapped in a Holder.
        return [state] (juce::Component& c)
        { static_cast<juce::Button&> (c).setState (state); };
    }

    /** A cell of several widgets, which it owns. */
    class Holder : public juce::Component
    {
    public:
        // Shows the child and takes ownership, in that order, since the pointer is empty after the
        // move. The reference returned stays valid as long as the holder lives. Children added
        // later are drawn over earlier ones, which puts the arrows on top of the dropdown.
        template <typename Child>
        Child& add (std::unique_ptr<Child> child)
        {
            addAndMakeVisible (*child);
            return *static_cast<Child*> (owned.add (std::move (child)));
        }

    private:
        // Destroyed before the juce::Component base, so the children leave a parent that still
        // exists.
        juce::OwnedArray<juce::Component> owned;
    };

    // Brings a fresh widget into a state by the route a user would take: switched on first, then
    // the mouse enters, then it presses. For onDown all three happen, and for disabledOn it is
    // switched on and then made inactive. The toggle is passed in because the setToggle methods of
    // OptionButton and PowerButton take different arguments.
    template <typename Switch>
    void driveSwitch (Switch& widget, int state, const std::function<void (Switch&, bool)>& toggle)
    {
        if (S::isOn (state))
            toggle (widget, true);

        if (state == S::offOver || state == S::offDown || state == S::onOver || state == S::onDown)
            enter (widget);

        // No release follows, so the widget stays pressed for the picture.
        if (state == S::offDown || state == S::onDown)
            press (widget);

        // Relies on the two disabled states having the highest numbers.
        if (state >= S::disabledOff)
            widget.setActive (false);
    }

    // Rows ---------------------------------------------------------------------------

    template <typename Button>
    WidgetSheet::Row optionRow (const juce::String& title, std::function<std::unique_ptr<Button>()> make, juce::Point<int> size, juce::Point<float> veilPoint)
    {
        WidgetSheet::Row row { title, {} };

        // A new button for each of the eight states, so that nothing carries over from one cell to
        // the next.
        for (int state = S::offNormal; state <= S::disabledOn; ++state)
        {
            auto button = make();
            button->setSize (size.x, size.y);
            // The type is named because it cannot be deduced from a lambda, and it makes any
            // subclass of OptionButton usable here. Without a notification, switching the button
            // on calls no listeners.
            driveSwitch<OptionButton> (*button, state, [] (OptionButton& b, bool on)
                                       { b.setToggle (on, juce::dontSendNotification); });
            const auto text = middle (*button, 0.4f);
            // Holds for the six states before disabledOff. Text must then reach 160, and in the
            // disabled states it must not exceed 120, so the two can't be confused.
            const auto lit = state < S::disabledOff;

            std::vector<WidgetSheet::Check> checks { drawn(),
                                                     outlineHue (S::isOn (state), state == S::disabledOn),
                                                     veilAt (veilPoint, S::veilOpacity (state)),
                                                     brightnessIn (text, lit ? 160 : 0, lit ? 255 : 120, lit ? "text shows" : "text is faint") };
            // The button is moved into the cell here, so whatever is measured on it has to be
            // worked out before this line.
            row.cells.push_back ({ stateName (state), std::move (button), std::move (checks) });
        }

        return row;
    }

    WidgetSheet::Row powerRow (const juce::String& title, const juce::String& icon, bool ringAlwaysOpaque, bool faceByState)
    {
        WidgetSheet::Row row { title, {} };

        for (int state = S::offNormal; state <= S::disabledOn; ++state)
        {
            auto button = std::make_unique<PowerButton> (icon);
            button->setSize (29, 29);
            button->ringAlwaysOpaque = ringAlwaysOpaque;
            button->faceByState = faceByState;
            driveSwitch<PowerButton> (*button, state, [] (PowerButton& b, bool on)
                                      { b.setToggle (on); });
            const auto lit = state < S::disabledOff;

            // A ring that is always opaque keeps its full orange even in disabledOn, where the
            // others turn faint. The veil is read at 8 pixels from the top, above the icon area:
            // 0.3 of 29 is 8.7 pixels, which centred begins at about 10.2.
            std::vector<WidgetSheet::Check> checks { drawn(),
                                                     outlineHue (S::isOn (state), state == S::disabledOn && ! ringAlwaysOpaque),
                                                     veilAt ({ 14.5f, 8.0f }, S::veilOpacity (state)),
                                                     brightnessIn (middle (*button, 0.3f), lit ? 160 : 0, lit ? 255 : 120, lit ? "icon shows" : "icon is faint") };
            row.cells.push_back ({ stateName (state), std::move (button), std::move (checks) });
        }

        return row;
    }

    WidgetSheet::Row labelRow (const juce::Font& font)
    {
        WidgetSheet::Row row { "FeatureLabel", {} };
        const auto red = juce::Colour (0xffff4040);

        struct Variant
        {
            const char* caption;
            const char* text;
            juce::Justification justification;
            bool active, clickable, hovered, custom;
            // The colour expected on the sheet, not one that is set on the label.
            juce::Colour colour;
        };

        // clang-format off
    const std::vector<Variant> variants {
        { "unlit",            "BENDS",        juce::Justification::centredRight, false, false, false, false, juce::Colour (0xff83838a) },
        { "lit",              "BENDS",        juce::Justification::centredRight, true,  false, false, false, juce::Colours::white },
        { "heading",          "ALGORITHM",    juce::Justification::centredLeft,  false, false, false, false, juce::Colour (0xff83838a) },
        { "offline",          "OFFLINE MODE", juce::Justification::centredLeft,  false, true,  false, true,  red },
        { "offline, hovered", "OFFLINE MODE", juce::Justification::centredLeft,  false, true,  true,  true,  juce::Colours::white },
    };
        // clang-format on

        for (const auto& v : variants)
        {
            auto label = std::make_unique<FeatureLabel> (v.text, font, v.justification);
            // Rounded up and given 4 pixels to spare, so a text 40.3 wide gets a label of 45 and
            // isn't squeezed.
            label->setSize ((int) std::ceil (font.getStringWidthFloat (v.text)) + 4, 18);
            label->setActive (v.active);
            label->clickable = v.clickable;

            if (v.custom)
                label->setColour (red);

            // Hovering has to turn the custom red into white, which is why the last variant sets
            // red and yet expects white.
            if (v.hovered)
                enter (*label);

            const auto isRed = v.colour == red;
            std::vector<WidgetSheet::Check> checks { drawn(), redIn (label->getLocalBounds().toFloat(), isRed) };

            if (! isRed)
            {
                // The grey 0xff83838a has 138 as its strongest channel, so 130 to 140 pass. The
                // lower side has more room because thin letters may not fill a pixel completely.
                const auto level = std::max ({ (int) v.colour.getRed(), (int) v.colour.getGreen(), (int) v.colour.getBlue() });
                checks.push_back (brightnessIn (label->getLocalBounds().toFloat(), level - 8, level + 2, "text colour " + describe (v.colour)));
            }

            row.cells.push_back ({ v.caption, std::move (label), std::move (checks) });
        }

        return row;
    }

    // A dropdown has no off state here: its outline has to be fully orange in all four cells. The
    // last one is at rest with an empty text and shows that nothing is written then.
    WidgetSheet::Row dropdownRow (const juce::String& title, std::function<std::unique_ptr<KeyDropdownButton>()> make, juce::Point<int> size, const juce::String& text, bool withArrows)
    {
        WidgetSheet::Row row { title, {} };
        const auto arrowColours = std::make_tuple (juce::Colour (0xffa5a5a5), juce::Colour (0xffd3d3d3), juce::Colours::white);

        for (const auto& [caption, state, shown] : { std::tuple { "onNormal", S::onNormal, text }, std::tuple { "onOver", S::onOver, text }, std::tuple { "onDown", S::onDown, text }, std::tuple { "no text", S::onNormal, juce::String() } })
        {
            // A cell holds one widget, while the octave dropdown needs its two arrows beside it as
            // siblings. The holder joins them, and is used without arrows too so that the row is
            // built in one way.
            auto holder = std::make_unique<Holder>();
            holder->setSize (size.x, size.y);
            auto dropdown = make();
            dropdown->setBounds (holder->getLocalBounds());
            dropdown->setText (shown);
            auto& button = holder->add (std::move (dropdown));

            // The pressed cell is entered first as well, since a press follows the mouse's
            // arrival.
            if (state != S::onNormal)
                enter (button);

            if (state == S::onDown)
                press (button);

            if (withArrows)
            {
                // As the window lays them over the octave dropdown's ends.
                const auto y = (size.y - 6) / 2 + 1;

                // The arrows are 6 wide, so at 10 and 53 they leave 10 pixels free on either side
                // of a width of 69. For a height of 31, y comes to 12 + 1 = 13.
                for (const auto& [x, data, length] : { std::tuple { 10, BinaryData::chevron_left_svg, BinaryData::chevron_left_svgSize }, std::tuple { 53, BinaryData::chevron_right_svg, BinaryData::chevron_right_svgSize } })
                {
                    auto& arrow = holder->add (std::make_unique<SimpleSvgButton> (data, (size_t) length));
                    arrow.setColours (std::get<0> (arrowColours), std::get<1> (arrowColours), std::get<2> (arrowColours));
                    arrow.setBounds (x, y, 6, 6);
                }
            }

            // For the width of 69 this runs from 20.7 to 48.3, between the arrows, which end at 16
            // and begin at 53. Their brightness can't pass for text. The veil is read 8 pixels
            // above the centre, which lies just above this area.
            const auto textArea = middle (*holder, 0.4f);
            std::vector<WidgetSheet::Check> checks { drawn(),
                                                     outlineHue (true, false),
                                                     veilAt ({ (float) size.x / 2, (float) size.y / 2 - 8.0f }, state == S::onOver ? 0.1f : state == S::onDown ? 0.2f
                                                                                                                                                               : 0.0f),
                                                     shown.isEmpty() ? brightnessIn (textArea, 0, 140, "no text") : brightnessIn (textArea, 200, 255, "text shows") };
            row.cells.push_back ({ caption, std::move (holder), std::move (checks) });
        }

        return row;
    }

    WidgetSheet::Row undoRow (const juce::String& title, std::function<std::unique_ptr<UndoRedoButton>()> make, juce::Point<int> size)
    {
        WidgetSheet::Row row { title, {} };

        for (const auto& [caption, state] : { std::pair { "offNormal", S::offNormal }, std::pair { "offOver", S::offOver }, std::pair { "offDown", S::offDown }, std::pair { "disabled", S::onNormal } })
        {
            auto button = make();
            button->setSize (size.x, size.y);

            // The pointer's type is UndoRedoButton, so this reaches its own setEnabled, which
            // shows onNormal, and not the one of juce::Component.
            if (state == S::onNormal)
                button->setEnabled (false);

            if (state == S::offOver || state == S::offDown)
                enter (*button);

            if (state == S::offDown)
                press (*button);

            // Measured from the centre because the feedback buttons are 97 high with a round face
            // of 29 in the middle. There the icon area ends at 48.5 + 7 = 55.5, and the veil is
            // read at 56.5, below the icon and still on the disc.
            const auto centre = button->getLocalBounds().toFloat().getCentre();
            const auto iconArea = juce::Rectangle<float> (centre.x - 7.0f, centre.y - 7.0f, 14.0f, 14.0f);
            const auto veil = state == S::offOver ? 0.1f : state == S::offDown ? 0.2f
                                                                               : 0.0f;
            const auto disabled = state == S::onNormal;
            // The outline has to stay grey in all four cells, including the disabled one, although
            // its state is named onNormal.
            std::vector<WidgetSheet::Check> checks { drawn(),
                                                     outlineHue (false, false),
                                                     veilAt ({ centre.x, centre.y + 8.0f }, veil),
                                                     brightnessIn (iconArea, disabled ? 0 : 150, disabled ? 110 : 255, disabled ? "icon is faint" : "icon shows") };
            row.cells.push_back ({ caption, std::move (button), std::move (checks) });
        }

        return row;
    }

    WidgetSheet::Row generateRow()
    {
        WidgetSheet::Row row { "GenerateButton", {} };

        // The disabled cell is put under the mouse on purpose: it has to show neither veil nor
        // orange although its button state is buttonOver.
        for (const auto& [caption, state] : { std::pair { "normal", juce::Button::buttonNormal }, std::pair { "mouse over", juce::Button::buttonOver }, std::pair { "mouse down", juce::Button::buttonDown }, std::pair { "disabled", juce::Button::buttonOver } })
        {
            auto button = std::make_unique<GenerateButton>();
            button->setSize (152, 152);
            // Made into a juce::String because comparing two char pointers would compare
            // addresses.
            const auto disabled = juce::String (caption) == "disabled";
            button->setEnabled (! disabled);

            // Over and down share a veil of 0.1 here, where the other buttons go to 0.2 when
            // pressed. It is the orange outline that tells down from over.
            const auto veil = ! disabled && state != juce::Button::buttonNormal ? 0.1f : 0.0f;
            std::vector<WidgetSheet::Check> checks { drawn(),
                                                     outlineHue (! disabled && state == juce::Button::buttonDown, false),
                                                     veilAt ({ 76.0f, 110.0f }, veil),
                                                     brightnessIn ({ 30.0f, 66.0f, 92.0f, 16.0f }, disabled ? 0 : 200, disabled ? 140 : 255, disabled ? "text is faint" : "text shows") };
            row.cells.push_back ({ caption, std::move (button), std::move (checks), settleAs (state) });
        }

        return row;
    }

    // The first three cells are the mouse states with colours set. The fourth gets no colours and
    // has to leave the background untouched.
    WidgetSheet::Row iconRow (const juce::String& title, const char* data, int size, juce::Point<int> bounds, float renderScale)
    {
        WidgetSheet::Row row { title, {} };
        const juce::Colour colours[] = { juce::Colour (0xffa5a5a5), juce::Colour (0xffd3d3d3), juce::Colours::white };

        for (int i = 0; i < 4; ++i)
        {
            auto button = std::make_unique<SimpleSvgButton> (data, (size_t) size);
            button->setSize (bounds.x, bounds.y);

            // A row with a scale of 4 never calls the setter and so shows the button with the
            // scale it was constructed with.
            if (renderScale != 4.0f)
                button->setRenderScale (renderScale);

            if (i < 3)
                button->setColours (colours[0], colours[1], colours[2]);

            if (i == 1 || i == 2)
                enter (*button);

            if (i == 2)
                press (*button);

            static const char* const captions[] = { "normal", "hover", "pressed", "no colours yet" };
            std::vector<WidgetSheet::Check> checks;

            // The colours are greys, so red stands for all channels. For 0xffa5a5a5, which is 165,
            // the range is 120 to 167. The 45 below allow for strokes too thin to fill a pixel,
            // and the 2 above for rounding.
            if (i < 3)
                checks = { drawn(), brightnessIn (button->getLocalBounds().toFloat(), colours[i].getRed() - 45, colours[i].getRed() + 2, "icon colour " + describe (colours[i])) };
            else
                checks = { { "invisible", [] (const CellPixels& c, const CellPixels&)
                             { return c.inked (c.whole()) == 0; } } };

            row.cells.push_back ({ captions[i], std::move (button), std::move (checks) });
        }

        return row;
    }

    WidgetSheet::Row heartRow()
    {
        WidgetSheet::Row row { "ToggleSvgIconButton (heart)", {} };
        const auto on = juce::Colour (0xffff4040);

        // The index holds two things: from 3 on the heart is toggled, and the remainder by 3 is
        // the mouse, away, over or pressed. Cell 5 is toggled, entered and pressed.
        for (int i = 0; i < 6; ++i)
        {
            auto heart = std::make_unique<ToggleSvgIconButton> (BinaryData::icon_heart_svg, (size_t) BinaryData::icon_heart_svgSize);
            heart->setSize (13, 16);
            heart->setColours (juce::Colour (0xff6d6d6d), juce::Colour (0xffd3d3d3), juce::Colours::white);
            // The lighter reds still count as red: brightened by 0.2, green rises from 64 to about
            // 95, which leaves a difference of 160 where the check asks for more than 100.
            heart->setToggledColours (on, on.brighter (0.1f), on.brighter (0.2f));
            heart->setToggled (i >= 3);

            if (i % 3 > 0)
                enter (*heart);

            if (i % 3 == 2)
                press (*heart);

            static const char* const captions[] = { "off", "off, hover", "off, pressed", "on", "on, hover", "on, pressed" };
            const auto area = heart->getLocalBounds().toFloat();
            std::vector<WidgetSheet::Check> checks { drawn(), redIn (area, i >= 3) };

            // The three ranges do not overlap, so each shade is told from the others: 0x6d, 0xd3
            // and 0xff each fall into their own. The toggled colours are left out because their
            // red channel is 255 in all three cases.
            if (i < 3)
                checks.push_back (brightnessIn (area, i == 0 ? 0x60 : i == 1 ? 0xc8
                                                                             : 0xf0,
                                                i == 0 ? 0x70 : i == 1 ? 0xd5
                                                                       : 0xff,
                                                "grey by the mouse"));

            row.cells.push_back ({ captions[i], std::move (heart), std::move (checks) });
        }

        return row;
    }

    /** A cell that paints with a function: the look and feel's pieces and the artwork of
    other components. */
    class PaintedCell : public juce::Component
    {
    public:
        // The function is handed the cell as well, so it can scale its drawing to the cell's size.
        // It is kept and called at each paint, and whatever it captures by reference, such as the
        // look and feel, has to live until then.
        PaintedCell (int w, int h, std::function<void (juce::Graphics&, juce::Component&)> paintFunction)
            : painter (std::move (paintFunction))
        {
            setSize (w, h);
        }

        void paint (juce::Graphics& g) override { painter (g, *this); }

    private:
        std::function<void (juce::Graphics&, juce::Component&)> painter;
    };

    WidgetSheet::Row lookAndFeelButtonsRow (EditorLNF& lnf)
    {
        WidgetSheet::Row row { "EditorLNF: text buttons", {} };

        struct Variant
        {
            const char* caption;
            const char* id;
            juce::Button::ButtonState state;
            // The face expected in the picture. For the library button at rest this is the sheet's
            // own background, so no face may be drawn, and highlighted it is the same with a tenth
            // of white.
            juce::Colour face;
        };

        // clang-format off
    const std::vector<Variant> variants {
        { "library",              "savedMelodiesButton", juce::Button::buttonNormal, WidgetSheet::background },
        { "library, highlighted", "savedMelodiesButton", juce::Button::buttonOver,   WidgetSheet::background.interpolatedWith (juce::Colours::white, 0.1f) },
        { "alert",                "alertWindowButton",   juce::Button::buttonNormal, juce::Colour (0xff303030) },
        { "alert, highlighted",   "alertWindowButton",   juce::Button::buttonOver,   juce::Colour (0xff424242) },
        { "alert, down",          "alertWindowButton",   juce::Button::buttonDown,   juce::Colour (0xff525252) },
    };
        // clang-format on

        for (const auto& v : variants)
        {
            auto button = std::make_unique<juce::TextButton> (juce::String (v.id) == "alertWindowButton" ? "OK" : "Init");
            // The two kinds are both plain juce::TextButtons and are told apart by this id. It has
            // to be set before the sheet is painted.
            button->setComponentID (v.id);
            button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff262626));
            button->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
            // The button does not own the look and feel, and the sheet's destructor takes the
            // pointer away again.
            button->setLookAndFeel (&lnf);
            button->setSize (juce::String (v.id) == "alertWindowButton" ? 80 : 100, juce::String (v.id) == "alertWindowButton" ? 28 : 16);
            // Four pixels from the left at half height is inside the face and clear of the centred
            // label.
            std::vector<WidgetSheet::Check> checks { drawn(), colourAt ({ 4.0f, (float) button->getHeight() / 2 }, v.face, 4) };
            row.cells.push_back ({ v.caption, std::move (button), std::move (checks), settleAs (v.state) });
        }

        return row;
    }

    WidgetSheet::Row lookAndFeelPanelsRow (EditorLNF& lnf)
    {
        WidgetSheet::Row row { "EditorLNF: menu, scroll bar, header, text line", {} };
        const auto orange = juce::Colour (0xfffb960b);

        // Four items cover the cases: the first is highlighted, the second ticked, the third a
        // separator and the fourth inactive. Each starts 19 pixels after the one before, whatever
        // its height.
        auto menu = std::make_unique<PaintedCell> (110, 80, [&lnf] (juce::Graphics& g, juce::Component& c)
                                                   {
                                                   lnf.drawPopupMenuBackground (g, c.getWidth(), c.getHeight());
                                                   const char* const items[] = { "Major", "Minor", "", "PhrD" };

                                                   for (int i = 0; i < 4; ++i)
                                                   {
                                                       const juce::Rectangle<int> area (1, 1 + i * 19, c.getWidth() - 2, i == 2 ? 4 : 19);
                                                       lnf.drawPopupMenuItem (g, area, i == 2, i != 3, i == 0, i == 1, false, items[i], {}, nullptr, nullptr);
                                                   } });
        // Item 0 spans y from 1 to 20, so y 10 reads the highlight. Item 1 spans 20 to 39: near
        // the right edge at y 29 is its orange tick, and at the left the plain menu background
        // shows.
        row.cells.push_back ({ "popup menu", std::move (menu), { drawn(), colourAt ({ 2.0f, 10.0f }, juce::Colour (0xff303030)), colourAt ({ 92.0f, 29.0f }, orange, 40), colourAt ({ 2.0f, 30.0f }, juce::Colour (0xff202020)) } });

        auto bar = std::make_unique<PaintedCell> (12, 80, [&lnf] (juce::Graphics& g, juce::Component&)
                                                  {
                                                  juce::ScrollBar scrollBar (true);
                                                  // The thumb starts at 10 and is 40 long, so y 30
                                                  // reads its middle.
                                                  lnf.drawScrollbar (g, scrollBar, 0, 0, 12, 80, true, 10, 40, false, false); });
        row.cells.push_back ({ "scroll bar", std::move (bar), { drawn(), colourAt ({ 6.0f, 30.0f }, juce::Colour (0xff333333)) } });

        auto header = std::make_unique<juce::TableHeaderComponent>();
        header->setLookAndFeel (&lnf);
        header->addColumn ("Name", 1, 90);
        header->addColumn ("Tempo", 2, 70);
        // Sorting by the first column puts the orange arrow near the right end of its 90 pixels,
        // where x 74 finds it. The plain header colour is read at x 120, in the second column.
        header->setSortColumnId (1, false);
        header->setSize (160, 28);
        row.cells.push_back ({ "table header, sorted by name", std::move (header), { drawn(), colourAt ({ 120.0f, 20.0f }, juce::Colour (0xff2d2d2d)), colourAt ({ 74.0f, 15.0f }, orange, 40) } });

        auto editor = std::make_unique<PaintedCell> (100, 22, [&lnf] (juce::Graphics& g, juce::Component& c)
                                                     {
                                                     juce::TextEditor textEditor;
                                                     // The height passed is one less than the cell's, so
                                                     // that the line along the bottom falls into the
                                                     // cell's last row, 21, where the check reads it. The
                                                     // text editor exists because the method requires
                                                     // one.
                                                     lnf.drawTextEditorOutline (g, c.getWidth(), c.getHeight() - 1, textEditor); });
        row.cells.push_back ({ "text editor line", std::move (editor), { colourAt ({ 50.0f, 21.0f }, juce::Colour (0xff999999), 40) } });

        return row;
    }

    WidgetSheet::Row artworkRow()
    {
        WidgetSheet::Row row { "Artwork of other components", {} };

        // The drag button's pictures: glow, ring, veil and move symbol.
        auto drag = std::make_unique<PaintedCell> (96, 97, [] (juce::Graphics& g, juce::Component& c)
                                                   {
                                                   const auto w = (float) c.getWidth();
                                                   const auto h = (float) c.getHeight();
                                                   const auto s = 0.8f * w;
                                                   const juce::Rectangle<float> square (w / 2 - s / 2, h / 2 - s / 2, s, s);
                                                   // The glow goes first, as the ring and the symbol
                                                   // are drawn over it.
                                                   g.drawImage (WidgetAssets::image (BinaryData::glow_drag_png, BinaryData::glow_drag_pngSize), c.getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
                                                   const auto ring = WidgetAssets::shape (BinaryData::ring_large_svg, BinaryData::ring_large_svgSize);
                                                   ShapeMask::fill (g, ShapeMask::render (ring.get(), (int) s, (int) s, juce::RectanglePlacement::centred, 0.9f), square, ShapeMask::diagonal (juce::Colour (0xff666666), juce::Colour (0xff999999), w, h));
                                                   const auto icon = WidgetAssets::shape (BinaryData::icon_drag_svg, BinaryData::icon_drag_svgSize);
                                                   // For the height of 97 the symbol gets a band that
                                                   // starts at about 56.4 and is 12.9 high, below the
                                                   // middle of the ring.
                                                   ShapeMask::recoloured (*icon, juce::Colour (0xff707070))->drawWithin (g, { 0.0f, 0.633f * h - 5.0f, w, 0.133f * h }, juce::RectanglePlacement::centred, 1.0f); });
        row.cells.push_back ({ "drag button pictures", std::move (drag), { drawn(), { "ring is grey", [] (const CellPixels& c, const CellPixels&)
                                                                                      { return c.mostOrange (c.whole()) < 16; } } } });

        auto logo = std::make_unique<PaintedCell> (116, 17, [] (juce::Graphics& g, juce::Component& c)
                                                   {
                                                   const auto shape = WidgetAssets::shape (BinaryData::logo_tavrenholm_svg, BinaryData::logo_tavrenholm_svgSize);
                                                   // The mask is rendered at twice the cell's size, 232
                                                   // by 34, and stretched to fit when filled, which
                                                   // keeps the edges fine on an enlarged sheet.
                                                   const auto mask = ShapeMask::render (shape.get(), 2 * c.getWidth(), 2 * c.getHeight());
                                                   ShapeMask::fill (g, mask, c.getLocalBounds().toFloat(), juce::ColourGradient (juce::Colour (0xff747474), 0.0f, 0.0f, juce::Colour (0xff5f5f5f), (float) c.getWidth(), (float) c.getHeight(), false), juce::RectanglePlacement::stretchToFit); });
        row.cells.push_back ({ "maker's logo", std::move (logo), { drawn() } });

        auto wordmark = std::make_unique<PaintedCell> (241, 24, [] (juce::Graphics& g, juce::Component& c)
                                                       {
                                                       auto shape = WidgetAssets::shape (BinaryData::wordmark_ombrelune_svg, BinaryData::wordmark_ombrelune_svgSize);
                                                       // The artwork's black is exchanged for grey before
                                                       // drawing. 0x80 is 128, and the check accepts 112 to
                                                       // 130.
                                                       shape->replaceColour (juce::Colours::black, juce::Colour (0xff808080));
                                                       shape->drawWithin (g, c.getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f); });
        row.cells.push_back ({ "product wordmark", std::move (wordmark), { drawn(), brightnessIn ({ 0.0f, 0.0f, 241.0f, 24.0f }, 0x70, 0x82, "grey") } });

        auto picture = std::make_unique<PaintedCell> (204, 143, [] (juce::Graphics& g, juce::Component& c)
                                                      { g.drawImage (WidgetAssets::image (BinaryData::background_png, BinaryData::background_pngSize), c.getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit); });
        row.cells.push_back ({ "background, a quarter size", std::move (picture), { drawn(), colourAt ({ 100.0f, 1.0f }, juce::Colour (0xff232323), 2) } });

        return row;
    }
} // namespace

// The look and feel takes its font from houseTypeface, which therefore has to be initialised
// before it. The rows appear from top to bottom in the order they are added here.
WidgetSheet::WidgetSheet()
    : lnf (houseTypeface->font (12.72f))
{
    const auto labelFont = houseTypeface->font (12.72f);

    // The pair at the end is the point where the veil is read, and it has to lie between the
    // outline and the text. For this width of 63 the text area starts at 18.9, so x 13 is left of
    // it. A widget of another size needs another point.
    addRow (optionRow<AlgorithmButton> ("AlgorithmButton", maker<AlgorithmButton> ("Riff"), { 63, 36 }, { 13.0f, 18.0f }));
    addRow (optionRow<BarsButton> ("BarsButton", maker<BarsButton> ("4"), { 29, 36 }, { 8.0f, 18.0f }));
    addRow (optionRow<PositionButton> ("PositionButton", maker<PositionButton> ("Any", false), { 63, 31 }, { 12.0f, 15.5f }));
    addRow (optionRow<PositionButton> ("PositionButton, wide", maker<PositionButton> ("Offbeat", true), { 69, 31 }, { 9.0f, 15.5f }));
    addRow (optionRow<ComplexityButton> ("ComplexityButton", maker<ComplexityButton> ("High"), { 69, 36 }, { 12.0f, 18.0f }));
    addRow (powerRow ("PowerButton, feature", "icon_power.svg", false, false));
    addRow (powerRow ("PowerButton, sound preview", "icon_power.svg", true, true));
    addRow (powerRow ("PowerButton, edgy", "icon_edgy.svg", false, true));
    addRow (powerRow ("PowerButton, smooth", "icon_smooth.svg", false, true));
    addRow (labelRow (labelFont));
    addRow (dropdownRow ("KeyDropdownButton", maker<KeyDropdownButton>(), { 55, 36 }, "G", false));
    addRow (dropdownRow ("ModeDropdownButton", maker<ModeDropdownButton>(), { 61, 36 }, "Minor", false));
    addRow (dropdownRow ("OctaveDropdownButton", maker<OctaveDropdownButton>(), { 69, 31 }, "+2", true));
    addRow (iconRow ("SimpleSvgButton, menu", BinaryData::icon_menu_svg, BinaryData::icon_menu_svgSize, { 14, 21 }, 4.0f));
    addRow (iconRow ("SimpleSvgButton, music", BinaryData::icon_music_svg, BinaryData::icon_music_svgSize, { 15, 15 }, 2.0f));
    addRow (iconRow ("SimpleSvgButton, back", BinaryData::chevron_left_svg, BinaryData::chevron_left_svgSize, { 4, 16 }, 4.0f));
    addRow (iconRow ("SimpleSvgButton, forward", BinaryData::chevron_right_svg, BinaryData::chevron_right_svgSize, { 4, 16 }, 4.0f));
    addRow (heartRow());
    addRow (undoRow ("UndoRedoButton, undo", maker<UndoRedoButton> ("icon_undo.svg", "Undo"), { 29, 29 }));
    addRow (undoRow ("UndoRedoButton, redo", maker<UndoRedoButton> ("icon_redo.svg", "Redo"), { 29, 29 }));
    addRow (undoRow ("FeedbackButton, dislike", feedback ("icon_dislike.svg", "I don't like this", { 0, 1 }), { 29, 97 }));
    addRow (undoRow ("FeedbackButton, like", feedback ("icon_like.svg", "I like this", { 0, -1 }), { 29, 97 }));
    addRow (generateRow());
    addRow (lookAndFeelButtonsRow (lnf));
    addRow (lookAndFeelPanelsRow (lnf));
    addRow (artworkRow());

    layOut();
}

WidgetSheet::~WidgetSheet()
{
    // The look and feel goes before the widgets that use it.
    for (auto& row : rows)
        for (auto& cell : row.cells)
            cell.widget->setLookAndFeel (nullptr);
}

// The cells hold their widgets by pointer, so a widget stays at its address when the row is moved
// into the list or the list grows, and the sheet's child pointers remain valid.
void WidgetSheet::addRow (Row row)
{
    for (auto& cell : row.cells)
    {
        addAndMakeVisible (*cell.widget);

        // Has to follow addAndMakeVisible, because a juce::Button works out its state anew from
        // the mouse when it becomes visible and would lose one set earlier.
        if (cell.settle)
            cell.settle (*cell.widget);
    }

    rows.push_back (std::move (row));
}

namespace
{
    constexpr int titleWidth = 190;
    // The least width of a cell. A widget of 29 gets 110, while one of 152 gets 152 + 12 = 164.
    constexpr int cellWidth = 110;
    constexpr int captionHeight = 16;
    constexpr int gap = 12;
} // namespace

// Sets the positions and then the sheet's own size from them. The first row starts at y 12 with
// its widgets at 28, below the captions. If the tallest is 36 high, the next row starts at 12 + 16
// + 36 + 12 = 76.
void WidgetSheet::layOut()
{
    int y = gap;
    int right = 0;

    for (auto& row : rows)
    {
        int x = titleWidth;
        int rowHeight = 0;

        for (auto& cell : row.cells)
        {
            const auto width = std::max (cellWidth, cell.widget->getWidth() + gap);
            // Centred in its cell: a widget of 29 in 110 starts 40 pixels in. paint() recovers the
            // row's top from this y, so the two have to agree on captionHeight.
            cell.widget->setTopLeftPosition (x + (width - cell.widget->getWidth()) / 2, y + captionHeight);
            rowHeight = std::max (rowHeight, cell.widget->getHeight());
            x += width;
        }

        right = std::max (right, x);
        y += captionHeight + rowHeight + gap;
    }

    // The height already includes the gap below the last row, while the width still needs the one
    // on the right.
    setSize (right + gap, y);
}

void WidgetSheet::paint (juce::Graphics& g)
{
    g.fillAll (background);

    for (const auto& row : rows)
    {
        // Takes the top back from the first widget's position, so a row must have at least one
        // cell and layOut() must have run.
        const auto top = row.cells.front().widget->getY() - captionHeight;
        g.setColour (juce::Colour (0xffd0d0d0));
        g.setFont (houseTypeface->font (13.0f));
        g.drawFittedText (row.title, gap, top, titleWidth - 2 * gap, 40, juce::Justification::topLeft, 2);

        g.setColour (juce::Colour (0xff8a8a8a));
        g.setFont (houseTypeface->font (10.5f));

        for (const auto& cell : row.cells)
        {
            const auto& w = *cell.widget;
            // The box is 120 wide and centred on the widget, whatever the cell's width, and ends 2
            // pixels above it.
            g.drawFittedText (cell.caption, w.getX() + w.getWidth() / 2 - 60, top, 120, captionHeight - 2, juce::Justification::centredBottom, 1);
        }

        g.setColour (juce::Colour (0xff2a2a2a));
        // Runs through the middle of the gap above the row: at y 6 for a first row that starts at
        // 12.
        g.drawHorizontalLine (top - gap / 2, (float) gap, (float) getWidth() - gap);
    }
}
} // namespace widget_test
