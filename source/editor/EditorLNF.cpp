/*
 * Paints stock JUCE widgets in the house colours whenever JUCE calls back to draw them or asks for
 * a font. The overrides work from their arguments, the component handed in and two font sources
 * set up at construction: the panel font and the shared house typeface. They store nothing between
 * calls, so their order does not matter. Buttons are told apart by component ID, and those with
 * neither special ID fall through to the V4 drawing.
 */
#include "editor/EditorLNF.h"

#include "editor/widgets/HouseColours.h"

#include <algorithm>

namespace
{
// The veils are white at low alpha (0x1a is about 10 %, 0x33 is 20 %), so they lighten what lies
// beneath instead of replacing it.
const juce::Colour faintVeil { 0x1affffff };
const juce::Colour pressedVeil { 0x33ffffff };
// Shared by the alert button and the highlighted menu row, so a change here shows in both.
const juce::Colour alertFace { 0xff303030 };
const juce::Colour menuBackground { 0xff202020 };
// Used for the menu's separator line and also for the table header's background.
const juce::Colour separator { 0xff2d2d2d };
} // namespace

EditorLNF::EditorLNF (const juce::Font& panelFont)
    : font (panelFont)
{
}

EditorLNF::~EditorLNF() = default;

void EditorLNF::drawScrollbar (juce::Graphics& g,
                               juce::ScrollBar&,
                               int x,
                               int y,
                               int width,
                               int height,
                               bool isScrollbarVertical,
                               int thumbStartPosition,
                               int thumbSize,
                               bool isMouseOver,
                               bool)
{
    // Only the thumb is painted, never a track, so without a thumb there is nothing to draw.
    if (thumbSize <= 0)
        return;

    // Thumb start and size run along the bar, and one pixel stays free on either side across it. A
    // vertical bar 10 wide gets a thumb 8 wide.
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x + 1, thumbStartPosition, width - 2, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y + 1, thumbSize, height - 2);
    const auto area = thumb.toFloat();

    g.setColour (isMouseOver ? juce::Colour (0xff555555) : juce::Colour (0xff333333));
    // Half the shorter side as radius gives round ends: 4 for a thumb of 8 by 40.
    g.fillRoundedRectangle (area, std::min (area.getWidth(), area.getHeight()) * 0.5f);
}

void EditorLNF::drawButtonBackground (juce::Graphics& g,
                                      juce::Button& button,
                                      const juce::Colour& backgroundColour,
                                      bool shouldDrawButtonAsHighlighted,
                                      bool shouldDrawButtonAsDown)
{
    const auto id = button.getComponentID();

    if (id == libraryButtonId)
    {
        if (shouldDrawButtonAsHighlighted)
            g.fillAll (faintVeil);

        // Returning before the base call keeps the V4 button face from being drawn under the text.
        return;
    }

    if (id == alertButtonId)
    {
        // A button of 100 by 30 gives a pill of 99 by 29 with radius 14.5. The clamps keep the
        // size from going negative when the button has no width or height yet.
        const juce::Rectangle<float> pill (0.5f, 0.5f, std::max (0.0f, (float) button.getWidth() - 1.0f), std::max (0.0f, (float) button.getHeight() - 1.0f));
        const auto radius = pill.getHeight() * 0.5f;
        // Pressed is tested first because it must win over highlighted. Only the face lightens;
        // the outline keeps the resting colour.
        const auto face = shouldDrawButtonAsDown ? juce::Colour (0xff525252) : shouldDrawButtonAsHighlighted ? juce::Colour (0xff424242)
                                                                                                             : alertFace;
        g.setColour (face);
        g.fillRoundedRectangle (pill, radius);
        g.setColour (alertFace);
        g.drawRoundedRectangle (pill, radius, 1.5f);
        return;
    }

    juce::LookAndFeel_V4::drawButtonBackground (g, button, backgroundColour, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

juce::Font EditorLNF::getTextButtonFont (juce::TextButton& button, int)
{
    const auto id = button.getComponentID();

    if (id == libraryButtonId)
        return font.withHeight (17.0f);

    // HouseTypeface::font has a fallback of its own, the default plain font. Testing the typeface
    // first makes this button fall back to the panel font instead, like the other buttons.
    if (id == alertButtonId)
        return houseTypeface->getTypeface() != nullptr ? houseTypeface->font (17.0f) : font.withHeight (17.0f);

    return font;
}

void EditorLNF::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editor.isEnabled())
        return;

    // Focus in a child component counts too. A read-only editor keeps the grey line even when
    // focused, since nothing can be typed there.
    const auto focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    g.setColour (focused ? HouseColours::accentStart : juce::Colour (0xff999999));
    g.drawLine (0.0f, (float) height, (float) width, (float) height, 1.5f);
}

void EditorLNF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (menuBackground);
    g.fillRect (0, 0, width, height);
}

// Submenu arrows, shortcut texts, icons and custom text colours are not drawn, so a menu that
// relies on one of them needs code here.
void EditorLNF::drawPopupMenuItem (juce::Graphics& g,
                                   const juce::Rectangle<int>& area,
                                   bool isSeparator,
                                   bool isActive,
                                   bool isHighlighted,
                                   bool isTicked,
                                   bool,
                                   const juce::String& text,
                                   const juce::String&,
                                   const juce::Drawable*,
                                   const juce::Colour*)
{
    if (isSeparator)
    {
        // The line sits at the top of the separator's area, one pixel high whatever height the
        // area has.
        g.setColour (separator);
        g.fillRect (area.getX(), area.getY(), area.getWidth(), 1);
        return;
    }

    // Inactive items never light up under the mouse, which shows that they cannot be chosen.
    if (isActive && isHighlighted)
    {
        g.setColour (alertFace);
        g.fillRect (area);
    }

    g.setColour (isActive ? juce::Colours::white : juce::Colour (0xff808080));
    g.setFont (font.withHeight (17.6f));
    // The text keeps 8 pixels free on both sides, hence 16 off the width; the clamp covers areas
    // narrower than that.
    g.drawFittedText (text, area.getX() + 8, area.getY(), std::max (0, area.getWidth() - 16), area.getHeight(), juce::Justification::centredLeft, 1);

    if (isTicked)
    {
        g.setColour (HouseColours::accentStart);
        // The tick is a dot 6 across near the right edge, centred vertically. In an area at y 0
        // with height 24 and right edge 200 it covers x 180 to 186 and y 9 to 15.
        g.fillEllipse ((float) (area.getRight() - 20), (float) (area.getY() + area.getHeight() / 2 - 3), 6.0f, 6.0f);
    }
}

int EditorLNF::getPopupMenuBorderSize()
{
    return 1;
}

juce::Font EditorLNF::getLabelFont (juce::Label& label)
{
    // Only labels placed directly in a table header match. A label without a parent gives a null
    // cast and keeps its own font.
    if (dynamic_cast<juce::TableHeaderComponent*> (label.getParentComponent()) != nullptr)
        return font.withHeight (17.8f);

    return label.getFont();
}

void EditorLNF::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    // The width comes from the component holding the header, so the background follows the table
    // and not the sum of the columns. A header without a parent uses its own width.
    const auto* table = header.getParentComponent();
    const auto w = std::max (0, table != nullptr ? table->getWidth() : header.getWidth());
    const auto h = header.getHeight();

    // Only the top corners are rounded: the lower half is filled square over them.
    g.setColour (separator);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 5.0f);
    // Subtracting h / 2 instead of using it twice covers odd heights: 25 splits into 12 and 13,
    // leaving no gap at the bottom.
    g.fillRect (0, h / 2, w, h - h / 2);
}

void EditorLNF::drawTableHeaderColumn (juce::Graphics& g,
                                       juce::TableHeaderComponent& header,
                                       const juce::String& columnName,
                                       int columnId,
                                       int width,
                                       int height,
                                       bool isMouseOver,
                                       bool isMouseDown,
                                       int columnFlags)
{
    if (isMouseDown)
        g.fillAll (pressedVeil);
    else if (isMouseOver)
        g.fillAll (faintVeil);

    g.setColour (HouseColours::accentStart);
    g.setFont (font.withHeight (18.0f));
    g.drawFittedText (columnName, 0, 0, width, height, juce::Justification::centred, 1);

    // The arrow belongs to the sorted column alone. It is filled in the accent colour still set
    // from the title.
    if (header.getSortColumnId() != columnId)
        return;

    const auto forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
    const auto m = (float) (height / 2);
    // Forwards points up and backwards points down. For a height of 25, m is 12, so forwards puts
    // the tip at y 8 and the base at y 16; backwards swaps them.
    const auto tip = forwards ? m - 4.0f : m + 4.0f;
    const auto base = forwards ? m + 4.0f : m - 4.0f;
    juce::Path triangle;
    triangle.addTriangle ((float) width - 16.0f, tip, (float) width - 20.0f, base, (float) width - 12.0f, base);
    g.fillPath (triangle);
}
