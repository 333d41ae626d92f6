// The window's look and feel: text buttons by component ID, popup menus, scroll bars,
// text-editor lines and the library table's header.

#include "editor/EditorLNF.h"
#include "editor/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

using widget_test::describe;
using widget_test::inkBounds;
using widget_test::near;
using widget_test::nearRgb;
using widget_test::pixel;
using widget_test::strongestIn;

namespace
{
// The house typeface at the height the window uses for its panel font. The shared pointer is let
// go on return; the font keeps its own counted reference to the typeface.
juce::Font panelFont()
{
    const juce::SharedResourcePointer<HouseTypeface> house;
    return house->font (12.72f);
}

/** Paints into a transparent image of the given size. */
juce::Image canvas (int w, int h, const std::function<void (juce::Graphics&)>& paint)
{
    // Cleared to transparent, so an alpha of 0 in a test means that nothing was painted there.
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    paint (g);
    return image;
}

// Builds the look and feel afresh for each test, with a known panel font, so that the fonts it
// hands out can be compared with that one.
struct Fixture : ::testing::Test
{
    EditorLNF lnf { panelFont() };
};

using EditorLNFTest = Fixture;
} // namespace

TEST_F (EditorLNFTest, TextButtonBackgroundsByComponentId)
{
    // The state is passed straight to the drawing method, so no mouse is needed. The last case is
    // down without being highlighted, which shows that the pressed colour does not depend on the
    // mouse being over the button.
    struct Case
    {
        const char* id;
        bool highlighted, down;
        juce::Colour centre;
    };

    // clang-format off
    const std::vector<Case> cases {
        { "savedMelodiesButton", false, false, juce::Colour (0x00000000) },
        { "savedMelodiesButton", true,  false, juce::Colour (0x1affffff) },
        { "savedMelodiesButton", true,  true,  juce::Colour (0x1affffff) },
        { "alertWindowButton",   false, false, juce::Colour (0xff303030) },
        { "alertWindowButton",   true,  false, juce::Colour (0xff424242) },
        { "alertWindowButton",   true,  true,  juce::Colour (0xff525252) },
        { "alertWindowButton",   false, true,  juce::Colour (0xff525252) },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        juce::TextButton button ("Init");
        button.setComponentID (c.id);
        button.setBounds (0, 0, 80, 24);
        // Red is both set on the button and passed as the background colour. None of the expected
        // colours is red, so a branch that lets the button's own colour through is noticed at the
        // centre.
        button.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
        const auto image = canvas (80, 24, [&] (juce::Graphics& g)
                                   { lnf.drawButtonBackground (g, button, juce::Colours::red, c.highlighted, c.down); });

        EXPECT_TRUE (near (pixel (image, 40, 12), c.centre, 1)) << c.id << c.highlighted << c.down << ": " << describe (pixel (image, 40, 12));

        // Compared as a std::string, because == between two const char pointers would compare
        // addresses and not the text.
        if (c.id == std::string ("alertWindowButton"))
        {
            EXPECT_EQ ((int) pixel (image, 0, 0).getAlpha(), 0) << "a pill has round ends";
            // The top row at the middle of the button lies on the outline, which keeps one colour
            // in each state while the face changes.
            EXPECT_TRUE (nearRgb (pixel (image, 40, 0), juce::Colour (0xff303030), 2)) << "its outline";
        }
    }

    // Any other button is drawn as juce::LookAndFeel_V4 draws it.
    juce::TextButton plain ("Plain");
    plain.setBounds (0, 0, 80, 24);
    juce::LookAndFeel_V4 v4;
    // Both images are painted with the same arguments on the same button, which has no component
    // ID. The centre, a pixel near the left edge and the corner are then compared for exact
    // equality, so the shape counts as well as the colour.
    const auto ours = canvas (80, 24, [&] (juce::Graphics& g)
                              { lnf.drawButtonBackground (g, plain, juce::Colours::red, true, false); });
    const auto theirs = canvas (80, 24, [&] (juce::Graphics& g)
                                { v4.drawButtonBackground (g, plain, juce::Colours::red, true, false); });

    for (const auto& p : { juce::Point<int> { 40, 12 }, juce::Point<int> { 1, 12 }, juce::Point<int> { 0, 0 } })
        EXPECT_EQ (pixel (ours, p.x, p.y), pixel (theirs, p.x, p.y));
}

TEST_F (EditorLNFTest, TextButtonFonts)
{
    juce::TextButton library, alert, plain;
    library.setComponentID ("savedMelodiesButton");
    alert.setComponentID ("alertWindowButton");

    // The second argument is the button's height. The library and alert buttons get 17 px whether
    // it is 16 or 30, and a plain button gets the panel font's 12.72.
    EXPECT_FLOAT_EQ (lnf.getTextButtonFont (library, 16).getHeight(), 17.0f);
    EXPECT_EQ (lnf.getTextButtonFont (library, 16).getTypefaceName(), "Montserrat");
    EXPECT_FLOAT_EQ (lnf.getTextButtonFont (plain, 30).getHeight(), 12.72f);
    EXPECT_EQ (lnf.getTextButtonFont (alert, 30).getTypefaceName(), "Montserrat");
    EXPECT_FLOAT_EQ (lnf.getTextButtonFont (alert, 30).getHeight(), 17.0f);

    // The alert buttons' font is the typeface every window shares, not one made per call.
    const juce::SharedResourcePointer<HouseTypeface> house;
    // Compares typeface pointers, not names: a second typeface loaded from the same data would
    // have the same name but another address.
    EXPECT_EQ (lnf.getTextButtonFont (alert, 30).getTypefacePtr(), house->getTypeface());
    EXPECT_EQ (lnf.getTextButtonFont (alert, 30).getTypefacePtr(), lnf.getTextButtonFont (alert, 16).getTypefacePtr());

    // Without the house typeface the alert buttons fall back to the panel font.
    const juce::Font fallbackPanel (12.72f);
    // Made while the typeface is still available, before the scoped object below takes it away.
    // The fallback therefore has to be chosen when the font is asked for and not when the look and
    // feel is built; only the typeface falls back, the height stays at 17.
    EditorLNF withoutHouse (fallbackPanel);
    const HouseTypeface::ScopedUnavailable unavailable;
    const auto font = withoutHouse.getTextButtonFont (alert, 30);
    EXPECT_EQ (font.getTypefaceName(), fallbackPanel.getTypefaceName());
    EXPECT_FLOAT_EQ (font.getHeight(), 17.0f);
}

TEST_F (EditorLNFTest, ScrollBarThumbs)
{
    juce::ScrollBar bar (true);

    // A thumb size of 0 must paint nothing, although the mouse is passed as being over the bar.
    const auto empty = canvas (10, 100, [&] (juce::Graphics& g)
                               { lnf.drawScrollbar (g, bar, 0, 0, 10, 100, true, 20, 0, true, false); });
    EXPECT_TRUE (inkBounds (empty, empty.getBounds(), 0).isEmpty()) << "no thumb, no track";

    for (const auto& [over, colour] : { std::pair { false, 0xff333333u }, std::pair { true, 0xff555555u } })
    {
        const auto mouseOver = over; // a lambda may not capture a structured binding
        // The down flag is always the opposite of the over flag. The first pass thus has the
        // button down without the mouse over the bar and still expects the darker colour, so only
        // the over flag may lighten the thumb.
        const auto image = canvas (10, 100, [&] (juce::Graphics& g)
                                   { lnf.drawScrollbar (g, bar, 0, 0, 10, 100, true, 20, 40, mouseOver, ! mouseOver); });
        EXPECT_EQ (pixel (image, 5, 40), juce::Colour (colour));
        // The thumb keeps 1 px free on both sides of the 10 px bar, so it is 8 px wide, and runs
        // from its start at 20 for its size of 40.
        EXPECT_EQ (inkBounds (image, image.getBounds(), 0), juce::Rectangle<int> (1, 20, 8, 40));
        EXPECT_EQ ((int) pixel (image, 1, 20).getAlpha(), 0) << "a capsule";
    }

    const auto across = canvas (100, 10, [&] (juce::Graphics& g)
                                { lnf.drawScrollbar (g, bar, 0, 0, 100, 10, false, 30, 20, false, false); });
    // Lying down, the same inset applies to the height: start 30 and size 20 give x from 30 to 50
    // and y from 1 to 9.
    EXPECT_EQ (inkBounds (across, across.getBounds(), 0), juce::Rectangle<int> (30, 1, 20, 8));
}

TEST_F (EditorLNFTest, PopupMenus)
{
    EXPECT_EQ (lnf.getPopupMenuBorderSize(), 1);

    const auto background = canvas (50, 30, [&] (juce::Graphics& g)
                                    { lnf.drawPopupMenuBackground (g, 50, 30); });
    EXPECT_EQ (pixel (background, 0, 0), juce::Colour (0xff202020));
    EXPECT_EQ (pixel (background, 49, 29), juce::Colour (0xff202020));

    const juce::Rectangle<int> area (0, 0, 120, 24);
    // Paints one item of 120 x 24 with the text "Minor" and no submenu, shortcut, icon or text
    // colour of its own, so the colours found come from the look and feel.
    const auto item = [&] (bool separator, bool active, bool highlighted, bool ticked)
    {
        return canvas (120, 24, [&] (juce::Graphics& g)
                       { lnf.drawPopupMenuItem (g, area, separator, active, highlighted, ticked, false, "Minor", {}, nullptr, nullptr); });
    };

    const auto separator = item (true, true, false, false);
    EXPECT_EQ (pixel (separator, 60, 0), juce::Colour (0xff2d2d2d));
    EXPECT_EQ ((int) pixel (separator, 60, 1).getAlpha(), 0);
    EXPECT_EQ (inkBounds (separator, separator.getBounds(), 0).getHeight(), 1);

    // The point (2, 2) lies left of the text, which starts at 8, so it shows the highlight and no
    // glyph.
    EXPECT_EQ (pixel (item (false, true, true, false), 2, 2), juce::Colour (0xff303030));
    EXPECT_EQ ((int) pixel (item (false, false, true, false), 2, 2).getAlpha(), 0) << "an inactive item is not highlighted";

    for (const auto& [active, colour] : { std::pair { true, 0xffffffffu }, std::pair { false, 0xff808080u } })
    {
        const auto image = item (false, active, false, false);
        // Glyph edges are blended with what lies behind them, so the colour is read at the
        // strongest pixel of the text.
        const auto at = strongestIn (image, image.getBounds());
        EXPECT_TRUE (near (pixel (image, at.x, at.y), juce::Colour (colour), 2));

        const auto ink = inkBounds (image, image.getBounds());
        EXPECT_GE (ink.getX(), 8) << "text starts 8 px in";
        EXPECT_NEAR ((float) ink.getWidth(), panelFont().withHeight (17.6f).getStringWidthFloat ("Minor"), 2.0f);
    }

    // Ticked: an orange dot 6 px across whose square starts 20 px from the right edge.
    const auto ticked = item (false, true, false, true);
    // The centre of the dot. The square starts at 120 - 20 = 100 and is 6 px wide, and (24 - 6) /
    // 2 = 9 puts its top at 9, so (103, 12) is its middle.
    EXPECT_EQ (pixel (ticked, 103, 12), juce::Colour (0xfffb960b));
    EXPECT_EQ (inkBounds (ticked, { 90, 0, 30, 24 }, 0), juce::Rectangle<int> (100, 9, 6, 6));
    EXPECT_TRUE (inkBounds (ticked, { 0, 0, 8, 24 }, 0).isEmpty()) << "no tick at the left";
}

TEST_F (EditorLNFTest, LabelsInATableHeaderUseThePanelFont)
{
    juce::TableHeaderComponent header;
    juce::Label inHeader, elsewhere;
    // Being a child of a table header is what sets this label apart. The other one has no parent
    // and must keep the 9 px font it was given.
    header.addChildComponent (inHeader);
    elsewhere.setFont (juce::Font (9.0f));

    EXPECT_FLOAT_EQ (lnf.getLabelFont (inHeader).getHeight(), 17.8f);
    EXPECT_EQ (lnf.getLabelFont (inHeader).getTypefaceName(), "Montserrat");
    EXPECT_FLOAT_EQ (lnf.getLabelFont (elsewhere).getHeight(), 9.0f);
}

TEST_F (EditorLNFTest, TableHeader)
{
    juce::Component table;
    // Wider than the 200 px header on purpose: the background has to follow the parent's 300 px,
    // which the pixel at x = 299 proves.
    table.setSize (300, 200);
    juce::TableHeaderComponent header;
    table.addAndMakeVisible (header);
    header.setBounds (0, 0, 200, 28);
    header.addColumn ("Name", 1, 100);
    header.addColumn ("Tempo", 2, 100);

    // The background spans the table and has round top corners only.
    const auto background = canvas (300, 28, [&] (juce::Graphics& g)
                                    { lnf.drawTableHeaderBackground (g, header); });
    EXPECT_EQ ((int) pixel (background, 0, 0).getAlpha(), 0);
    EXPECT_EQ (pixel (background, 0, 27), juce::Colour (0xff2d2d2d));
    EXPECT_EQ (pixel (background, 299, 27), juce::Colour (0xff2d2d2d));
    EXPECT_EQ (pixel (background, 150, 0), juce::Colour (0xff2d2d2d));

    // The flags the header passes: its private column flags with the sort direction.
    const auto flagsOf = [&] (int id)
    {
        const auto sorted = header.getSortColumnId() == id ? (header.isSortedForwards() ? juce::TableHeaderComponent::sortedForwards : juce::TableHeaderComponent::sortedBackwards) : 0;
        return juce::TableHeaderComponent::defaultFlags | sorted;
    };

    // Paints a single header cell at the origin, so x = 78 to 99 is the right end of any column.
    // The flags are worked out at each call, which means that an image taken before a change of
    // the sort column has to be painted again.
    const auto column = [&] (int id, bool over, bool down)
    {
        return canvas (100, 28, [&] (juce::Graphics& g)
                       { lnf.drawTableHeaderColumn (g, header, header.getColumnName (id), id, 100, 28, over, down, flagsOf (id)); });
    };

    // With the mouse both over and down, the stronger press colour wins over the hover colour.
    EXPECT_EQ (pixel (column (1, true, true), 1, 1), juce::Colour (0x33ffffff));
    EXPECT_EQ (pixel (column (1, true, false), 1, 1), juce::Colour (0x1affffff));
    EXPECT_EQ ((int) pixel (column (1, false, false), 1, 1).getAlpha(), 0);

    auto image = column (1, false, false);
    const auto at = strongestIn (image, image.getBounds());
    EXPECT_TRUE (near (pixel (image, at.x, at.y), juce::Colour (0xfffb960b), 2));
    EXPECT_TRUE (inkBounds (image, { 78, 0, 22, 28 }, 0).isEmpty()) << "not the sort column: no triangle";

    // The sort column's triangle, m = 14: backwards it points down to (84, 18).
    header.setSortColumnId (1, false);
    image = column (1, false, false);
    // The triangle fills x 80 to 88 and y 10 to 18, 4 px to each side of (84, 14). Backwards it
    // narrows downwards: at y = 16 it reaches only 1 px from the middle, so (81, 16) stays empty.
    EXPECT_EQ (inkBounds (image, { 78, 0, 22, 28 }), juce::Rectangle<int> (80, 10, 8, 8));
    EXPECT_GT (pixel (image, 84, 14).getAlpha(), 250);
    EXPECT_EQ ((int) pixel (image, 81, 16).getAlpha(), 0);

    header.setSortColumnId (1, true);
    image = column (1, false, false);
    EXPECT_GT (pixel (image, 84, 13).getAlpha(), 250) << "forwards it points up";
    // Pointing up, the triangle is narrow at the top, so the upper left corner of its square is
    // the empty one now.
    EXPECT_EQ ((int) pixel (image, 81, 11).getAlpha(), 0);
    EXPECT_TRUE (inkBounds (column (2, false, false), { 78, 0, 22, 28 }, 0).isEmpty()) << "only the sort column";
}

TEST_F (EditorLNFTest, TextEditorLine)
{
    juce::TextEditor editor;
    editor.setBounds (0, 0, 100, 20);

    // The canvas is one row taller than the editor because the line is drawn in row 20, just below
    // the editor's 20 rows. The editor is in no window and so has no keyboard focus.
    const auto unfocused = canvas (100, 21, [&] (juce::Graphics& g)
                                   { lnf.drawTextEditorOutline (g, 100, 20, editor); });
    EXPECT_TRUE (nearRgb (pixel (unfocused, 50, 20), juce::Colour (0xff999999), 1));
    EXPECT_TRUE (inkBounds (unfocused, { 0, 0, 100, 19 }, 0).isEmpty()) << "no frame on the other sides";

    editor.setEnabled (false);
    const auto disabled = canvas (100, 21, [&] (juce::Graphics& g)
                                  { lnf.drawTextEditorOutline (g, 100, 20, editor); });
    // A disabled editor gets no line at all, not a dimmed one.
    EXPECT_TRUE (inkBounds (disabled, disabled.getBounds(), 0).isEmpty());
}
