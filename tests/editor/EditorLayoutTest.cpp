// The window's children: where each one sits, in which order they stack, and the
// settings each is made with, checked against the window's actual children.

#include "EditorFixture.h"

#include "editor/HouseTypeface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
using ombrelune_test::EditorFixture;
using R = juce::Rectangle<int>;

// One row of the table of expected bounds. The child is only pointed at, the window owns it, and
// the name says in a failure message which control is out of place.
struct Placed
{
    juce::String name;
    const juce::Component* child;
    R bounds;
};

/** The label font as a window made now gets it: the house typeface at 12.72, or
    without it the default typeface at 11.2. */
juce::Font labelFontInUse()
{
    // Asks for the typeface at each call, so the answer depends on whether it is available at that
    // moment. The caller must call this under the same condition in which it opened the window.
    const juce::SharedResourcePointer<HouseTypeface> typeface;
    return typeface->getTypeface() != nullptr ? typeface->font (12.72f) : juce::Font (11.2f);
}

// Most bounds are fixed numbers; those of the sound-preview caption, its switch and the offline
// notice depend on the font. The font is passed in so that the same table serves with and without
// the house typeface.
std::vector<Placed> expectedBounds (const Editor& e, const juce::Font& font)
{
    // The cast cuts off the fraction: 12.72 gives 12 and 11.2 gives 11. The caption is then
    // centred on the 29 px switch with whole numbers, at y = 300 + 17 / 2 = 308 or 300 + 18 / 2 =
    // 309.
    const auto textHeight = (int) font.getHeight();
    // The measured text is rounded and gets 4 px more, so a text of 80.6 px makes the notice 81 +
    // 4 = 85 px wide.
    const auto offlineWidth = juce::roundToInt (font.getStringWidthFloat ("OFFLINE MODE")) + 4;
    // The caption keeps its 88 px unless its text needs more; it grows leftwards.
    const auto captionWidth = std::max (88, (int) std::ceil (font.getStringWidthFloat ("SOUND PREVIEW")));
    // The caption's right edge stays at 733, 3 px before the first voice button. At 88 px it
    // starts at 645 and the switch at 645 - 34 = 611; a text that needs 100 px moves both 12 px to
    // the left.
    const auto captionX = 733 - captionWidth;

    // clang-format off
    std::vector<Placed> table {
        { "background",        e.backgroundComponent.get(),  { 0, 0, 816, 572 } },
        { "library overlay",   e.libraryOverlay.get(),       { 0, 0, 816, 572 } },
        { "top bar",           e.topBarRect.get(),           { 0, 0, 816, 29 } },
        { "menu",              e.menuButton.get(),           { 10, 4, 14, 21 } },
        { "music",             e.musicButton.get(),          { 37, 7, 15, 15 } },
        { "heart",             e.heartButton.get(),          { 277, 7, 13, 16 } },
        { "library name",      e.savedMelodiesButton.get(),  { 294, 7, 204, 16 } },
        { "previous entry",    e.previousEntryButton.get(),  { 530, 7, 4, 16 } },
        { "next entry",        e.nextEntryButton.get(),      { 550, 7, 4, 16 } },
        { "logo",              e.logoButton.get(),           { 686, 8, 116, 17 } },
        { "view backdrop",     e.viewBackdropRect.get(),     { 0, 38, 816, 237 } },
        { "piano roll",        e.melodyView.get(),           { 0, 38, 816, 237 } },
        { "band",              e.bandRect.get(),             { 0, 275, 816, 54 } },
        { "wordmark",          e.wordmarkComponent.get(),    { 286, 296, 241, 24 } },
        { "sound preview",     e.soundPreviewButton.get(),   { captionX - 34, 300, 29, 29 } },
        { "SOUND PREVIEW",     e.soundPreviewLabel.get(),    { captionX, 300 + (29 - textHeight) / 2, captionWidth, textHeight } },
        { "edgy",              e.edgyButton.get(),           { 736, 300, 29, 29 } },
        { "smooth",            e.smoothButton.get(),         { 770, 300, 29, 29 } },
        { "OFFLINE MODE",      e.offlineModeLabel.get(),     { 22, 305, offlineWidth, 18 } },
        { "ALGORITHM",         e.sectionLabels[0].get(),     { 22, 328, 278, 18 } },
        { "Riff",              e.algorithmButtons[0].get(),  { 20, 342, 63, 36 } },
        { "Flat",              e.algorithmButtons[1].get(),  { 88, 342, 63, 36 } },
        { "BARS",              e.sectionLabels[1].get(),     { 22, 386, 139, 18 } },
        { "SCALE",             e.sectionLabels[2].get(),     { 175, 386, 139, 18 } },
        { "1",                 e.barsButtons[0].get(),       { 20, 400, 29, 36 } },
        { "2",                 e.barsButtons[1].get(),       { 54, 400, 29, 36 } },
        { "4",                 e.barsButtons[2].get(),       { 88, 400, 29, 36 } },
        { "8",                 e.barsButtons[3].get(),       { 122, 400, 29, 36 } },
        { "key",               e.keyDropdown.get(),          { 173, 400, 55, 36 } },
        { "mode",              e.modeDropdown.get(),         { 232, 400, 61, 36 } },
        { "POSITION",          e.sectionLabels[3].get(),     { 22, 445, 139, 18 } },
        { "OCTAVE",            e.sectionLabels[4].get(),     { 253, 445, 139, 18 } },
        { "position Any",      e.positionButtons[0].get(),   { 20, 461, 63, 31 } },
        { "Onbeat",            e.positionButtons[1].get(),   { 87, 461, 69, 31 } },
        { "Offbeat",           e.positionButtons[2].get(),   { 160, 461, 69, 31 } },
        { "octave",            e.octaveDropdown.get(),       { 252, 461, 69, 31 } },
        { "octave down",       e.octaveDownButton.get(),     { 262, 474, 6, 6 } },
        { "octave up",         e.octaveUpButton.get(),       { 305, 474, 6, 6 } },
        { "COMPLEXITY",        e.sectionLabels[5].get(),     { 22, 503, 278, 18 } },
        { "complexity Any",    e.complexityButtons[0].get(), { 20, 517, 69, 36 } },
        { "Low",               e.complexityButtons[1].get(), { 93, 517, 69, 36 } },
        { "High",              e.complexityButtons[2].get(), { 166, 517, 69, 36 } },
        { "GENERATE",          e.generateButton.get(),       { 363, 328, 152, 152 } },
        { "undo",              e.undoButton.get(),           { 330, 387, 29, 29 } },
        { "redo",              e.redoButton.get(),           { 519, 387, 29, 29 } },
        { "dislike",           e.dislikeButton.get(),        { 375, 465, 29, 97 } },
        { "like",              e.likeButton.get(),           { 412, 465, 29, 97 } },
        { "drag to DAW",       e.dragToDawButton.get(),      { 465, 465, 96, 97 } },
    };
    // clang-format on

    for (size_t i = 0; i < 6; ++i)
    {
        // The six rows are 35 px apart, from 345 to 345 + 5 * 35 = 520. Each label ends at 558 +
        // 206 = 764, which leaves 7 px before its switch at 771.
        const auto rowY = 345 + 35 * (int) i;
        table.push_back ({ "feature switch " + juce::String (i), e.featureButtons[i].get(), { 771, rowY, 29, 29 } });
        table.push_back ({ "feature label " + juce::String (i), e.featureLabels[i].get(), { 558, rowY + 7, 206, 16 } });
    }

    return table;
}

void expectBounds (const Editor& editor, const juce::Font& font)
{
    // A failed ASSERT leaves this helper but not the test that called it. The size comes first
    // because the bounds in the table are those of a window of 816 x 572.
    ASSERT_EQ (editor.getWidth(), 816);
    ASSERT_EQ (editor.getHeight(), 572);

    for (const auto& placed : expectedBounds (editor, font))
    {
        // Stops before the next line would dereference a control that was not created.
        ASSERT_NE (placed.child, nullptr) << placed.name;
        EXPECT_EQ (placed.child->getBounds(), placed.bounds) << placed.name;
    }
}

TEST (EditorLayout, PlacesEveryChildAtItsBoundsMeasuredWithTheFontInUse)
{
    // Both passes build a whole new window, since the editor takes its fonts when it is made.
    for (const auto withTypeface : { true, false })
    {
        SCOPED_TRACE (withTypeface ? "house typeface" : "no typeface");
        // Declared out here so that the typeface stays unavailable for the whole pass; an object
        // made inside the if would end with that statement. It also stands before the fixture, so
        // the window is destroyed first and lives entirely under one condition.
        std::optional<HouseTypeface::ScopedUnavailable> unavailable;

        if (! withTypeface)
            unavailable.emplace();

        EditorFixture fixture;
        auto& editor = fixture.open();
        const auto font = labelFontInUse();
        // Only the label font drops to 11.2 without the typeface; the panel font keeps its height
        // in both passes.
        EXPECT_EQ (editor.labelFont.getHeight(), withTypeface ? 12.72f : 11.2f);
        EXPECT_EQ (editor.panelFont.getHeight(), 12.72f);
        expectBounds (editor, font);

        // A host that asks for another size gets none, and a new layout changes nothing.
        EXPECT_FALSE (editor.isResizable());
        // Runs the layout a second time by hand. Bounds worked out from a control's present
        // position, and not from constants, would drift here.
        editor.resized();
        expectBounds (editor, font);
    }
}

/** The window's children in the order they must stack, from the bottom. */
std::vector<const juce::Component*> expectedStacking (const Editor& e)
{
    // JUCE paints children in index order, so a later entry covers an earlier one where they
    // overlap. The backdrops therefore come first: the piano roll has the same bounds as its
    // backdrop and would vanish under anything opaque placed after it.
    std::vector<const juce::Component*> order {
        e.backgroundComponent.get(), e.topBarRect.get(), e.viewBackdropRect.get(), e.bandRect.get(), e.menuButton.get(), e.musicButton.get(), e.heartButton.get(), e.savedMelodiesButton.get(), e.previousEntryButton.get(), e.nextEntryButton.get(), e.logoButton.get(), e.melodyView.get(), e.wordmarkComponent.get(), e.soundPreviewButton.get(), e.soundPreviewLabel.get(), e.edgyButton.get(), e.smoothButton.get(), e.sectionLabels[0].get(), e.offlineModeLabel.get(), e.algorithmButtons[0].get(), e.algorithmButtons[1].get(), e.sectionLabels[1].get(), e.sectionLabels[2].get()
    };

    for (const auto& b : e.barsButtons)
        order.push_back (b.get());

    // The casts give the list one element type; a braced list in a range-based for cannot mix
    // pointers to different classes.
    for (const auto* c : { (const juce::Component*) e.keyDropdown.get(), (const juce::Component*) e.modeDropdown.get(), (const juce::Component*) e.sectionLabels[3].get(), (const juce::Component*) e.sectionLabels[4].get() })
        order.push_back (c);

    for (const auto& b : e.positionButtons)
        order.push_back (b.get());

    for (const auto* c : { (const juce::Component*) e.octaveDropdown.get(), (const juce::Component*) e.octaveDownButton.get(), (const juce::Component*) e.octaveUpButton.get(), (const juce::Component*) e.sectionLabels[5].get() })
        order.push_back (c);

    for (const auto& b : e.complexityButtons)
        order.push_back (b.get());

    for (const auto* c : { (const juce::Component*) e.generateButton.get(), (const juce::Component*) e.undoButton.get(), (const juce::Component*) e.redoButton.get(), (const juce::Component*) e.dislikeButton.get(), (const juce::Component*) e.likeButton.get(), (const juce::Component*) e.dragToDawButton.get() })
        order.push_back (c);

    // Label and switch alternate row by row, so this is neither six labels followed by six
    // switches nor the order in which the table of bounds adds them.
    for (size_t i = 0; i < 6; ++i)
    {
        order.push_back (e.featureLabels[i].get());
        order.push_back (e.featureButtons[i].get());
    }

    // Last, hence on top: the overlay has the size of the whole window and must cover the other
    // controls when it is shown.
    order.push_back (e.libraryOverlay.get());
    return order;
}

TEST (EditorChildren, StackInCreationOrderWithTheOverlayOnTop)
{
    EditorFixture fixture;
    auto& editor = fixture.open();

    const auto expected = expectedStacking (editor);
    // Both counts are asserted before the loop, which uses the window's child index on expected
    // and would otherwise read past its end if the window had more children.
    ASSERT_EQ (expected.size(), 60u) << "59 controls and the library overlay";
    ASSERT_EQ (editor.getNumChildComponents(), 60);

    for (int i = 0; i < editor.getNumChildComponents(); ++i)
        EXPECT_EQ (editor.getChildComponent (i), expected[(size_t) i]) << "child " << i;

    // Everything shows but the overlay (and the offline notice while online); the
    // combo boxes that carry key and scale into the request are never children.
    for (auto* child : editor.getChildren())
        EXPECT_EQ (child->isVisible(), child != editor.libraryOverlay.get() && child != editor.offlineModeLabel.get());

    // Without a parent a combo box is neither painted nor counted among the 60 children; it only
    // holds the chosen id from which the request is built.
    EXPECT_EQ (editor.noteComboBox->getParentComponent(), nullptr);
    EXPECT_EQ (editor.scaleComboBox->getParentComponent(), nullptr);
    // Keys reach a component through the keyboard focus, and the window handles Escape itself.
    EXPECT_TRUE (editor.getWantsKeyboardFocus());
}
} // namespace

namespace
{
// Compares the three colours of an icon button in its untoggled state. The text is added to each
// failure, as the calls in a loop could not be told apart by their line.
void expectColours (const SvgIconButton& button, juce::Colour normal, juce::Colour hover, juce::Colour pressed, const char* what)
{
    EXPECT_EQ (button.normalColour, normal) << what;
    EXPECT_EQ (button.hoverColour, hover) << what;
    EXPECT_EQ (button.pressedColour, pressed) << what;
}

// A template, so that it takes option groups of any length or container type; it needs only a
// range of pointers to components.
template <typename Group>
juce::StringArray namesOf (const Group& group)
{
    juce::StringArray names;

    for (const auto& button : group)
        names.add (button->getName());

    return names;
}

TEST (EditorChildren, CarryTheirTextsNamesColoursAndFlags)
{
    EditorFixture fixture;
    auto& e = fixture.open();
    const juce::Colour grey { 0xffa5a5a5 }, light { 0xffd3d3d3 }, white { 0xffffffff };

    for (const auto& [button, what] : { std::pair { e.menuButton.get(), "menu" }, std::pair { e.musicButton.get(), "music" }, std::pair { e.previousEntryButton.get(), "previous" }, std::pair { e.nextEntryButton.get(), "next" }, std::pair { e.octaveDownButton.get(), "octave down" }, std::pair { e.octaveUpButton.get(), "octave up" } })
        expectColours (*button, grey, light, white, what);

    EXPECT_EQ (e.musicButton->renderScale, 2.0f);
    EXPECT_EQ (e.menuButton->renderScale, 4.0f);
    expectColours (*e.heartButton, juce::Colour (0xff6d6d6d), light, white, "heart");
    EXPECT_EQ (e.heartButton->toggledNormalColour, juce::Colour (0xffff4040));
    // The hover and pressed reds are derived from the normal one, by 0.1 and 0.2, so a change of
    // the base colour has to carry through to both.
    EXPECT_EQ (e.heartButton->toggledHoverColour, juce::Colour (0xffff4040).brighter (0.1f));
    EXPECT_EQ (e.heartButton->toggledPressedColour, juce::Colour (0xffff4040).brighter (0.2f));
    EXPECT_FALSE (e.heartButton->toggled);

    EXPECT_EQ (e.savedMelodiesButton->getName(), "Init");
    EXPECT_EQ (e.savedMelodiesButton->getButtonText(), "Init");
    // The look and feel goes by this ID when it chooses the button's background and its 17 px
    // font. With another ID the button would be drawn like any ordinary text button.
    EXPECT_EQ (e.savedMelodiesButton->getComponentID(), "savedMelodiesButton");
    EXPECT_EQ (e.savedMelodiesButton->findColour (juce::TextButton::buttonColourId), juce::Colour (0xff262626));
    EXPECT_EQ (e.savedMelodiesButton->findColour (juce::TextButton::textColourOffId), white);

    EXPECT_EQ (e.backgroundComponent->colour, juce::Colour (0xff000000));
    EXPECT_TRUE (e.backgroundComponent->image.isValid());

    for (const auto* rect : { e.topBarRect.get(), e.viewBackdropRect.get(), e.bandRect.get() })
    {
        EXPECT_EQ (rect->colour, juce::Colours::transparentBlack);
        // A component that is transparent must not call itself opaque, or JUCE would skip painting
        // what lies behind it.
        EXPECT_FALSE (rect->isOpaque());
    }

    // The voice switches and the sound-preview switch.
    EXPECT_TRUE (e.soundPreviewButton->ringAlwaysOpaque);
    EXPECT_TRUE (e.soundPreviewButton->faceByState);
    EXPECT_EQ (e.soundPreviewButton->iconName, "icon_power.svg");
    EXPECT_EQ (e.soundPreviewLabel->text, "SOUND PREVIEW");
    EXPECT_EQ (e.soundPreviewLabel->justification, juce::Justification::centredLeft);

    for (const auto& [button, icon] : { std::pair { e.edgyButton.get(), "icon_edgy.svg" }, std::pair { e.smoothButton.get(), "icon_smooth.svg" } })
    {
        EXPECT_EQ (button->iconName, icon);
        EXPECT_TRUE (button->faceByState);
        EXPECT_FALSE (button->ringAlwaysOpaque);
    }

    // Captions of the option groups are never lit; the offline notice is red.
    const juce::StringArray headings { "ALGORITHM", "BARS", "SCALE", "POSITION", "OCTAVE", "COMPLEXITY" };
    // Asserted because the loop below indexes the labels up to 5.
    ASSERT_EQ (e.sectionLabels.size(), 6u);

    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (e.sectionLabels[i]->text, headings[(int) i]);
        EXPECT_FALSE (e.sectionLabels[i]->active);
        EXPECT_EQ (e.sectionLabels[i]->justification, juce::Justification::centredLeft);
        // The same font that the layout measures with. A label drawing in another one could
        // outgrow the bounds worked out for its text.
        EXPECT_EQ (e.sectionLabels[i]->font, e.labelFont);
    }

    EXPECT_EQ (e.offlineModeLabel->text, "OFFLINE MODE");
    EXPECT_TRUE (e.offlineModeLabel->hasCustomColour);
    // The colour counts together with the flag checked above it: both have to be set for the
    // notice.
    EXPECT_EQ (e.offlineModeLabel->customColour, juce::Colour (0xffff4040));

    // Option buttons: names that carry the request's key and value, radio groups.
    EXPECT_EQ (namesOf (e.algorithmButtons), juce::StringArray ({ "algorithm__riff", "algorithm__flat" }));
    // The part before the double underscore is the request's key and the part after it the value,
    // so choosing "bars__4" puts bars=4 into the request. Renaming a button changes what is sent.
    EXPECT_EQ (namesOf (e.barsButtons), juce::StringArray ({ "bars__1", "bars__2", "bars__4", "bars__8" }));
    EXPECT_EQ (namesOf (e.positionButtons), juce::StringArray ({ "position__any", "position__onbeat", "position__offbeat" }));
    EXPECT_EQ (namesOf (e.complexityButtons), juce::StringArray ({ "complexity__any", "complexity__low", "complexity__high" }));
    // The two longer texts use the wide form, in line with their bounds of 69 px against 63 px for
    // Any.
    EXPECT_FALSE (e.positionButtons[0]->wide);
    EXPECT_TRUE (e.positionButtons[1]->wide);
    EXPECT_TRUE (e.positionButtons[2]->wide);

    std::vector<const OptionButton*> optionButtons;
    // Checks one group and appends its buttons to optionButtons, so the order of the four calls
    // below matters: 2 + 4 + 3 + 3 buttons give the twelve in the order the registry is compared
    // with.
    const auto collect = [&optionButtons] (const auto& group, int radioGroup)
    {
        for (const auto& button : group)
        {
            // Each group needs a number of its own. With a shared one, a choice of bars would
            // switch off the chosen algorithm.
            EXPECT_EQ (button->radioGroup, radioGroup) << button->getName();
            EXPECT_TRUE (button->clickTogglesState) << button->getName();
            EXPECT_TRUE (button->getTooltip().isEmpty()) << button->getName();
            optionButtons.push_back (button.get());
        }
    };
    collect (e.algorithmButtons, 1);
    collect (e.barsButtons, 2);
    collect (e.positionButtons, 3);
    collect (e.complexityButtons, 4);

    // The request's registry holds the twelve option buttons, both combo boxes and
    // the six feature switches, each in creation order.
    ASSERT_EQ (e.requestControls.optionButtons.size(), optionButtons.size());

    // Compares addresses, so the registry must point at the very buttons in the window and not at
    // others of the same name.
    for (size_t i = 0; i < optionButtons.size(); ++i)
        EXPECT_EQ (e.requestControls.optionButtons[i], optionButtons[i]);

    ASSERT_EQ (e.requestControls.dropdowns.size(), 2u);
    // Each entry pairs the control with the key its value gets in the request, here "note" for the
    // key.
    EXPECT_EQ (e.requestControls.dropdowns[0], std::make_pair (e.noteComboBox.get(), juce::String ("note")));
    EXPECT_EQ (e.requestControls.dropdowns[1], std::make_pair (e.scaleComboBox.get(), juce::String ("scale")));

    const juce::StringArray featureCaptions { "LOCK ROOT NOTE AT START", "HUMANIZATION", "BENDS", "CREATE SIMILAR", "CREATE EXPERIMENTAL", "GENERATE JUST FOR ME" };
    const juce::StringArray requestKeys { "lock_root_note_at_start", "humanization", "bends", "create_similar", "create_experimental", "generate_just_for_me" };
    ASSERT_EQ (e.requestControls.featureToggles.size(), 6u);

    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (e.featureLabels[i]->text, featureCaptions[(int) i]);
        EXPECT_EQ (e.featureLabels[i]->justification, juce::Justification::centredRight);
        // The label has to be lit just when its switch is on, whichever state the switch starts
        // in.
        EXPECT_EQ (e.featureLabels[i]->active, e.featureButtons[i]->on);
        EXPECT_EQ (e.featureButtons[i]->iconName, "icon_power.svg");
        EXPECT_EQ (e.requestControls.featureToggles[i], std::make_pair (e.featureButtons[i].get(), requestKeys[(int) i]));
    }

    // The hidden combo boxes: the twelve keys and the three scales by id.
    ASSERT_EQ (e.noteComboBox->getNumItems(), 12);
    EXPECT_EQ (e.noteComboBox->getItemText (1), "C#");
    // Items are indexed from 0 but their ids start at 1, so index 11 has id 12. JUCE keeps id 0
    // for no selection, which is why the ids cannot start there.
    EXPECT_EQ (e.noteComboBox->getItemId (11), 12);
    ASSERT_EQ (e.scaleComboBox->getNumItems(), 3);

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (e.scaleComboBox->getItemText (i), juce::StringArray ({ "maj", "min", "phr" })[i]);
        // The ids 1 to 3 match those of the mode menu, so the chosen mode id can select the scale
        // directly.
        EXPECT_EQ (e.scaleComboBox->getItemId (i), i + 1);
    }

    EXPECT_EQ (e.generateButton->getButtonText(), "GENERATE");
    EXPECT_EQ (e.undoButton->tooltip, "Undo");
    EXPECT_EQ (e.redoButton->tooltip, "Redo");
    EXPECT_EQ (e.dislikeButton->tooltip, "I don't like this");
    EXPECT_EQ (e.dislikeButton->iconOffset, juce::Point<int> (0, 1));
    EXPECT_EQ (e.likeButton->tooltip, "I like this");
    EXPECT_EQ (e.likeButton->iconOffset, juce::Point<int> (0, -1));
    EXPECT_EQ (e.dragToDawButton->getName(), "DRAG TO DAW");
    // The button must refer to the processor's own model, by address, so that what is dragged is
    // the line now shown and not an earlier one.
    EXPECT_EQ (e.dragToDawButton->sourceModel, &fixture.processor.melodyModel);
    // JUCE looks for the container by walking up the parents. The window has to be that container,
    // since a drag from the button finds no other.
    EXPECT_EQ (juce::DragAndDropContainer::findParentDragContainerFor (e.dragToDawButton.get()), &e);

    // Every control but the drag button and the captions answers a click.
    for (const auto* button : { e.menuButton.get(), e.musicButton.get(), e.previousEntryButton.get(), e.nextEntryButton.get(), e.octaveDownButton.get(), e.octaveUpButton.get() })
        EXPECT_TRUE (button->onClick != nullptr);

    // Checked one by one because these controls are of different classes and do not fit into one
    // list.
    EXPECT_TRUE (e.heartButton->onClick != nullptr);
    EXPECT_TRUE (e.savedMelodiesButton->onClick != nullptr);
    EXPECT_TRUE (e.generateButton->onClick != nullptr);
    EXPECT_TRUE (e.logoButton->onClick != nullptr);

    // The list's type is written out so that pointers which convert to this one can stand side by
    // side; left to deduction, they would all need exactly the same type.
    for (const KeyDropdownButton* dropdown : std::initializer_list<const KeyDropdownButton*> { e.keyDropdown.get(), e.modeDropdown.get(), e.octaveDropdown.get() })
        EXPECT_TRUE (dropdown->onClick != nullptr);

    for (const UndoRedoButton* button : std::initializer_list<const UndoRedoButton*> { e.undoButton.get(), e.redoButton.get(), e.likeButton.get(), e.dislikeButton.get() })
        EXPECT_TRUE (button->onClick != nullptr);

    for (const auto* button : { e.soundPreviewButton.get(), e.edgyButton.get(), e.smoothButton.get() })
        EXPECT_TRUE (button->onClick != nullptr);

    for (const auto& button : e.featureButtons)
        EXPECT_TRUE (button->onClick != nullptr);

    // Goes through the twelve buttons gathered by collect above, so a group left out there would
    // escape this check too.
    for (const auto* button : optionButtons)
        EXPECT_TRUE (button->onClick != nullptr) << button->getName();
}
} // namespace
