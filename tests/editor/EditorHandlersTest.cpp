// What each control of the window does when it is clicked: the setting it writes,
// what it does to the line, and what the window then shows. The clicks go through
// the controls' own mouse handlers; a menu's choice goes to its result handler, as
// the menu would send it (a menu's showing is tested under Xvfb).

#include "EditorFixture.h"
#include "widgets/WidgetTestSupport.h"

#include "editor/AboutText.h"
#include "editor/EditorMenus.h"
#include "editor/EditorTestSupport.h"
#include "editor/PianoRollGeometry.h"
#include "editor/WebLinks.h"
#include "model/ModelTestSupport.h"
#include "processor/PropertyNames.h"
#include "support/GenerateRequests.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using ombrelune_test::describe;
using ombrelune_test::makeNote;

// Sends both halves of a click in one call, so a test can read the settings, the controls and the
// line in its next statement. It needs the visible window that SetUp prepares.
void click (juce::Component& control)
{
    widget_test::press (control);
    widget_test::releaseInside (control);
}

// googletest makes a new object of this class for each TEST_F, so the settings, notes and undo
// steps of one test do not reach the next. Within a test they do add up, which is why two of the
// tests first store the size of the undo stack and then compare with that size plus one.
class EditorHandlersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor.prepareToPlay (44100.0, 512);
        editor = &fixture.open();

        // As the host shows it: a release counts only over a control that shows.
        editor->setVisible (true);
    }

    void TearDown() override { fixture.close(); }

    // Reads the stored state and not a control's look, so a test can check the two separately and
    // notice when they drift apart.
    juce::var setting (const juce::Identifier& name) const { return processor.uiState[name]; }
    // Builds the request from the registered controls, not from uiState. A setting that was stored
    // but not carried over to its control would therefore show up here as an old value.
    juce::String request() const { return editor->requestControls.buildRequest(); }

    /** The view's pitch range is the one the line now needs. */
    bool viewFitsTheLine() const
    {
        // Works out the expected range afresh from the model's notes and transposition, so it
        // holds only if the view was refitted after the last change. The transposition counts too:
        // a new key can need a new range although no stored note has moved.
        return editor->melodyView->getPitchRange() == PianoRollGeometry::fitPitchRange (model.notes.data(), model.numNotes, model.getScaleTransposition());
    }

    // Must stay above processor and model: members are initialised in the order of their
    // declaration, and both references are bound to objects inside the fixture.
    ombrelune_test::EditorFixture fixture;
    Processor& processor = fixture.processor;
    MelodyModel& model = processor.melodyModel;
    // Null until SetUp opens the window. The fixture closes the window in TearDown, so nothing may
    // use this pointer after that.
    Editor* editor = nullptr;
};
} // namespace

TEST_F (EditorHandlersTest, EachOptionAndSwitchWritesItsSettingWhichTheControlsAndTheNextRequestShow)
{
    struct Case
    {
        const char* what;
        // Returns a reference, and the lambdas below spell out that return type. A deduced one
        // would drop the reference and try to copy the control, which a juce::Component does not
        // allow.
        std::function<juce::Component&()> control;
        juce::Identifier property;
        juce::var value;
        juce::String inRequest;
        std::function<bool()> shown;
    };

    auto& e = *editor;
    const std::vector<Case> cases {
        { "Flat", [&]() -> juce::Component&
          { return *e.algorithmButtons[1]; },
          PropertyNames::algorithm,
          "flat",
          "algorithm=flat",
          [&]
          { return e.algorithmButtons[1]->toggled && ! e.algorithmButtons[0]->toggled; } },
        { "4 bars", [&]() -> juce::Component&
          { return *e.barsButtons[2]; },
          PropertyNames::bars,
          4,
          "bars=4",
          [&]
          { return e.barsButtons[2]->toggled && ! e.barsButtons[0]->toggled; } },
        { "Onbeat", [&]() -> juce::Component&
          { return *e.positionButtons[1]; },
          PropertyNames::position,
          "onbeat",
          "position=onbeat",
          [&]
          { return e.positionButtons[1]->toggled && ! e.positionButtons[0]->toggled; } },
        { "High", [&]() -> juce::Component&
          { return *e.complexityButtons[2]; },
          PropertyNames::complexity,
          "high",
          "complexity=high",
          [&]
          { return e.complexityButtons[2]->toggled && ! e.complexityButtons[0]->toggled; } },
    };

    // The cases run one after the other in the same window, without a reset. Each picks a button
    // that is not the first of its group, and shown() then wants that button on and the first one
    // off, so a group that keeps two choices lit fails.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        click (c.control());
        EXPECT_EQ (setting (c.property), c.value);
        EXPECT_TRUE (c.shown());
        EXPECT_TRUE (request().contains (c.inRequest)) << request();
    }

    // The feature switches: on, then off again; a restored "1" counts as on.
    const juce::Identifier features[] = { PropertyNames::lockRoot, PropertyNames::humanization, PropertyNames::bends, PropertyNames::createSimilar, PropertyNames::createExperimental, PropertyNames::justForMe };
    // Shares its index with features, e.featureButtons and e.featureLabels. Index 3, for example,
    // is PropertyNames::createSimilar, the key "create_similar" and the fourth switch, so a new
    // switch needs its entry at the same place in each.
    const char* const keys[] = { "lock_root_note_at_start", "humanization", "bends", "create_similar", "create_experimental", "generate_just_for_me" };

    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (keys[i]);
        auto& button = *e.featureButtons[i];
        click (button);
        EXPECT_TRUE (setting (features[i]));
        EXPECT_TRUE (button.on);
        // The release has to leave the button lit and at rest. A button stuck in its down look
        // would pass the check of its on flag and fail here.
        EXPECT_EQ (button.drawState, DrawState::onNormal);
        EXPECT_TRUE (e.featureLabels[i]->active);
        EXPECT_TRUE (request().contains (juce::String (keys[i]) + "=yes"));

        click (button);
        EXPECT_FALSE (setting (features[i]));
        EXPECT_FALSE (button.on);
        EXPECT_FALSE (e.featureLabels[i]->active);

        // Writes the string "1" and not a bool, without going through a control; the sync then
        // brings the button in line. If "1" were taken for off, the click would switch the feature
        // on and the next two checks would fail.
        fixture.setSetting (features[i], "1");
        e.syncControlsFromState();
        click (button);
        EXPECT_FALSE (setting (features[i]));
        EXPECT_FALSE (button.on);
    }

    // A substring check: it matches the end of "generate_just_for_me=no", the key of the last
    // switch, which the loop has just left off.
    EXPECT_TRUE (request().contains ("just_for_me=no"));
}

TEST_F (EditorHandlersTest, ThePreviewSwitchAndItsVoicesReachTheAudioThreadAndSilenceASoundingNote)
{
    auto& e = *editor;
    ASSERT_FALSE (processor.soundPreviewOn);
    EXPECT_FALSE (e.edgyButton->active) << "no voice to choose while the preview is off";

    click (*e.soundPreviewButton);
    EXPECT_TRUE (setting (PropertyNames::soundPreviewOn));
    EXPECT_TRUE (processor.soundPreviewOn);
    EXPECT_TRUE (e.soundPreviewLabel->active);
    EXPECT_TRUE (e.edgyButton->active);
    EXPECT_TRUE (e.smoothButton->active);

    // One bool describes both voices, since choosing one must switch the other off: the sine flag
    // is expected to be the opposite of saw in the setting, in the processor and on the button.
    struct Case
    {
        const char* what;
        std::function<juce::Component&()> control;
        bool saw;
    };

    const Case cases[] {
        { "sine", [&]() -> juce::Component&
          { return *e.smoothButton; },
          false },
        { "saw", [&]() -> juce::Component&
          { return *e.edgyButton; },
          true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Starts note 40 on both synths whatever voice is chosen, because a change of voice has to
        // silence the one that was playing as well as the one that takes over.
        processor.sawSynth.noteOn (1, 40, 1.0f);
        processor.sineSynth.noteOn (1, 40, 1.0f);
        // Without a note that really sounds, the checks for silence after the click would pass
        // with nothing to silence.
        ASSERT_TRUE (processor.sawSynth.getMonoVoice().isSounding());

        click (c.control());
        EXPECT_EQ (setting (PropertyNames::sawWaveOn), juce::var (c.saw));
        EXPECT_EQ (setting (PropertyNames::sineWaveOn), juce::var (! c.saw));
        // The processor keeps its own atomic flags beside the stored settings, so both are
        // checked: the setting alone would not change what is heard.
        EXPECT_EQ (processor.sawWaveOn.load(), c.saw);
        EXPECT_EQ (processor.sineWaveOn.load(), ! c.saw);
        EXPECT_EQ (e.edgyButton->on, c.saw);
        EXPECT_EQ (e.smoothButton->on, ! c.saw);
        EXPECT_FALSE (processor.sawSynth.getMonoVoice().isSounding());
        EXPECT_FALSE (processor.sineSynth.getMonoVoice().isSounding());

        // The line's own note-off, which still reaches both.
        processor.sawSynth.noteOff (1, 40, 0.0f, false);
        // Ends the note on this synth as well, without a tail, so that the next case starts with
        // no key held on either synth.
        processor.sineSynth.noteOff (1, 40, 0.0f, false);
    }

    click (*e.soundPreviewButton);
    EXPECT_FALSE (processor.soundPreviewOn);
    EXPECT_FALSE (e.edgyButton->active);
}

TEST_F (EditorHandlersTest, TheKeyMenuSetsTheKeyAsOneStepAndADismissedMenuOnlyRestoresTheLook)
{
    auto& e = *editor;
    // Key ids run from 1 for C to 12 for B, and the transposition is the id minus one: G has id 8
    // and transposes by 7 semitones. The test starts from that key.
    ASSERT_EQ (model.getScaleTransposition(), 7);
    const auto steps = model.undoStack.size();

    // Sets the look of a dropdown whose menu is open. A result of 0 is what a juce::PopupMenu
    // gives when it is dismissed, so the look has to go back to normal while text and setting stay
    // at G.
    e.keyDropdown->setDrawState (DrawState::onDown);
    e.keyMenuItemChosen (0);
    EXPECT_EQ (e.keyDropdown->drawState, DrawState::onNormal);
    EXPECT_EQ (e.keyDropdown->text, "G");
    EXPECT_EQ (setting (PropertyNames::key), juce::var (8));

    // Id 10 is A, 9 semitones above C. The setting, the editor's own selectedKey, the dropdown's
    // text and the hidden combo box each hold the key, so each is checked.
    e.keyMenuItemChosen (10);
    EXPECT_EQ (setting (PropertyNames::key), juce::var (10));
    EXPECT_EQ (e.selectedKey, 10);
    EXPECT_EQ (e.keyDropdown->text, "A");
    EXPECT_EQ (e.noteComboBox->getSelectedId(), 10);
    EXPECT_EQ (model.getScaleTransposition(), 9);
    EXPECT_EQ (model.undoStack.size(), steps + 1);
    EXPECT_TRUE (viewFitsTheLine());

    // The key it already has adds no step.
    e.keyMenuItemChosen (10);
    EXPECT_EQ (model.undoStack.size(), steps + 1);
}

TEST_F (EditorHandlersTest, TheModeMenuConvertsTheNotesAndRefitsTheView)
{
    auto& e = *editor;

    // A line whose top note is the minor third: in Major it rises, and so must the range.
    model.replaceNotes ({ makeNote (0.0, 1.0, 12), makeNote (1.0, 1.0, 39) });
    model.pushUndo();
    // Fits the view to the line just put in, so that rangeBefore belongs to these notes. Otherwise
    // the range could differ later merely because the line was replaced.
    e.melodyView->fitPitchRange();
    const auto rangeBefore = e.melodyView->getPitchRange();

    e.modeMenuItemChosen (1);
    EXPECT_EQ (setting (PropertyNames::mode), juce::var (1));
    EXPECT_EQ (e.modeDropdown->text, "Major");
    EXPECT_EQ (e.scaleComboBox->getSelectedId(), 1);
    EXPECT_EQ (model.mode, Mode::major);
    // Each note is described as start/length/pitch. Pitch 39 is 36 + 3, the minor third, and
    // becomes 36 + 4 = 40 in Major; the root at 12 stays.
    EXPECT_EQ (describe (model), "0/1/12 1/1/40");
    EXPECT_NE (e.melodyView->getPitchRange(), rangeBefore);
    EXPECT_TRUE (viewFitsTheLine());
    EXPECT_TRUE (request().contains ("scale=maj"));

    e.modeMenuItemChosen (3);
    EXPECT_TRUE (request().contains ("scale=phr"));

    e.modeDropdown->setDrawState (DrawState::onOver);
    e.modeMenuItemChosen (0);
    EXPECT_EQ (e.modeDropdown->drawState, DrawState::onNormal);
    EXPECT_EQ (setting (PropertyNames::mode), juce::var (3));
}

TEST_F (EditorHandlersTest, TheOctaveMenuAndArrowsMoveTheNotesAndTheOffsetTogether)
{
    auto& e = *editor;
    model.replaceNotes ({ makeNote (0.0, 1.0, 36), makeNote (1.0, 1.0, 120) });
    model.pushUndo();
    const auto steps = model.undoStack.size();

    // The menu's ids run from 1 to 7 for the octaves -3 to +3, so the octave is the id minus 4.
    // Pitch 36 goes to 48, and 120 + 12 = 132 is held at 127.
    e.octaveMenuItemChosen (5); // +1
    EXPECT_EQ (setting (PropertyNames::octave), juce::var (1));
    EXPECT_EQ (e.octaveDropdown->text, "+1");
    EXPECT_EQ (model.getOctaveOffset(), 1);
    EXPECT_EQ (describe (model), "0/1/48 1/1/127") << "a note pushed beyond 127 stays at 127";
    EXPECT_EQ (model.undoStack.size(), steps + 1);
    EXPECT_TRUE (viewFitsTheLine());

    e.octaveMenuItemChosen (5);
    EXPECT_EQ (model.undoStack.size(), steps + 1) << "the ticked octave again changes nothing";

    click (*e.octaveDownButton);
    click (*e.octaveDownButton);
    EXPECT_EQ (e.octaveDropdown->text, "-1");
    EXPECT_EQ (model.getOctaveOffset(), -1);
    // Two clicks go from +1 over 0 to -1, 24 semitones down: 48 becomes 24 and 127 becomes 103.
    // The limit changed the note itself, so the five semitones lost at 127 do not come back on the
    // way down.
    EXPECT_EQ (describe (model), "0/1/24 1/1/103");

    // Stepped octaves survive a synchronisation, as the arrows store them.
    click (*e.algorithmButtons[1]);
    EXPECT_EQ (e.octaveDropdown->text, "-1");

    // Starts at -1, so two clicks reach -3 and the other two must change neither the octave nor
    // the model's offset.
    for (int i = 0; i < 4; ++i)
        click (*e.octaveDownButton);

    EXPECT_EQ (e.selectedOctave, -3) << "the left arrow stops at -3";
    EXPECT_EQ (model.getOctaveOffset(), -3);

    e.octaveMenuItemChosen (7);
    click (*e.octaveUpButton);
    EXPECT_EQ (e.octaveDropdown->text, "+3") << "the right arrow stops at +3";

    // An empty line: the octave and its offset change, no note to move.
    model.replaceNotes ({});
    click (*e.octaveDownButton);
    EXPECT_EQ (setting (PropertyNames::octave), juce::var (2));
    EXPECT_EQ (model.getOctaveOffset(), 2);
    EXPECT_EQ (model.numNotes, 0);

    e.octaveDropdown->setDrawState (DrawState::onDown);
    e.octaveMenuItemChosen (0);
    EXPECT_EQ (e.octaveDropdown->drawState, DrawState::onNormal);
    EXPECT_EQ (e.selectedOctave, 2);
}

TEST_F (EditorHandlersTest, UndoAndRedoBringTheSettingsTheControlsAndTheNextRequestInLineWithTheLine)
{
    auto& e = *editor;
    model.replaceNotes ({ makeNote (0.0, 1.0, 36), makeNote (1.0, 1.0, 39) });
    model.pushUndo();
    const auto line = describe (model);

    // One expected state of the whole window. The numbers are menu ids, save for octave, which is
    // the offset itself; scale is the request's spelling and notes is the line as describe()
    // writes it.
    struct Look
    {
        int key, mode, octave;
        juce::String keyText, modeText, octaveText, scale, notes;
    };

    // Checks each place that holds key, mode and octave: the stored setting, the editor's
    // selection, the dropdown's text and the model. An undo that restores the model but forgets
    // one of the others fails here.
    const auto expectLook = [&] (const Look& look)
    {
        EXPECT_EQ (setting (PropertyNames::key), juce::var (look.key));
        EXPECT_EQ (setting (PropertyNames::mode), juce::var (look.mode));
        EXPECT_EQ (setting (PropertyNames::octave), juce::var (look.octave));
        EXPECT_EQ (e.selectedKey, look.key);
        EXPECT_EQ (e.selectedMode, look.mode);
        EXPECT_EQ (e.selectedOctave, look.octave);
        EXPECT_EQ (e.keyDropdown->text, look.keyText);
        EXPECT_EQ (e.modeDropdown->text, look.modeText);
        EXPECT_EQ (e.octaveDropdown->text, look.octaveText);
        EXPECT_EQ (e.noteComboBox->getSelectedId(), look.key);
        // The model counts key and mode from 0 where the menus count from 1, while the octave is
        // the same number in both.
        EXPECT_EQ (model.getScaleTransposition(), look.key - 1);
        EXPECT_EQ (model.mode, look.mode - 1);
        EXPECT_EQ (model.getOctaveOffset(), look.octave);
        EXPECT_TRUE (request().contains ("scale=" + look.scale)) << request();
        EXPECT_EQ (describe (model), look.notes);
        EXPECT_TRUE (viewFitsTheLine());
    };

    e.keyMenuItemChosen (10); // A
    e.modeMenuItemChosen (1); // Major
    e.octaveMenuItemChosen (5); // +1
    // Traced through the three choices: Major lifts 36 and 39 to 36 and 40, then one octave up
    // gives 48 and 52. The key changes the transposition only, so it leaves the stored pitches
    // alone.
    const Look changed { 10, 1, 1, "A", "Major", "+1", "maj", "0/1/48 1/1/52" };
    expectLook (changed);

    click (*e.undoButton);
    expectLook ({ 10, 1, 0, "A", "Major", "0", "maj", "0/1/36 1/1/40" });
    click (*e.undoButton);
    expectLook ({ 10, 2, 0, "A", "Minor", "0", "min", line });
    click (*e.undoButton);
    expectLook ({ 8, 2, 0, "G", "Minor", "0", "min", line });

    // Each menu choice made one undo step, so three undos led back to the start and three redos
    // must end in the same look as before.
    click (*e.redoButton);
    click (*e.redoButton);
    click (*e.redoButton);
    expectLook (changed);

    // The octave step undone, the left arrow goes one below where the line now is.
    click (*e.undoButton);
    click (*e.octaveDownButton);
    // The undo put the octave back to 0, so one step down gives -1: 36 - 12 = 24 and 40 - 12 = 28.
    // An arrow still counting from the undone +1 would end at 0.
    expectLook ({ 10, 1, -1, "A", "Major", "-1", "maj", "0/1/24 1/1/28" });
}

TEST_F (EditorHandlersTest, TheMainMenuShowsTheAboutAlertAndOpensTheManualThroughTheLauncher)
{
    // Collects in opened the links that the window asks for, and succeeds decides whether an
    // attempt counts as having worked, so both outcomes can be tried.
    ombrelune_test::RecordingLauncher launcher;
    auto& e = *editor;

    e.menuButton->pressed = true;
    e.mainMenuItemChosen (0);
    EXPECT_FALSE (e.menuButton->pressed);
    EXPECT_FALSE (e.alerts.isShowing());

    e.mainMenuItemChosen (EditorMenus::aboutItem);
    // An ASSERT, since the next line dereferences the current alert and must not run without one.
    ASSERT_TRUE (e.alerts.isShowing());
    const auto& about = *e.alerts.getCurrentAlert();
    EXPECT_EQ (about.getTitle(), AboutText::title());
    EXPECT_EQ (about.getMessage(), AboutText::message());
    ASSERT_EQ (about.getNumButtons(), 1);
    EXPECT_EQ (about.getButton (0)->getButtonText(), "OK");
    EXPECT_TRUE (launcher.opened.isEmpty());

    e.mainMenuItemChosen (EditorMenus::manualItem);
    EXPECT_EQ (launcher.opened, juce::StringArray (WebLinks::fromBuild().manual));

    // A manual that cannot be opened is named in the window.
    launcher.succeeds = false;
    e.mainMenuItemChosen (EditorMenus::manualItem);
    ASSERT_TRUE (e.alerts.isShowing());
    // The test has not dismissed the About alert, so isShowing() alone would not prove that a new
    // one came up; the title does.
    EXPECT_EQ (e.alerts.getCurrentAlert()->getTitle(), "Web Link");
    EXPECT_TRUE (e.alerts.getCurrentAlert()->getMessage().contains (WebLinks::fromBuild().manual));
}

TEST_F (EditorHandlersTest, TheOfflineLabelEndsOfflineModeAndTheWholeOnlineLookShowsAtOnce)
{
    auto& e = *editor;
    // Switches the preview on first. With it off the voice buttons are inactive anyway, and their
    // state could not show the effect of offline mode.
    click (*e.soundPreviewButton);
    processor.midiUpdater.offlineMode = true;
    e.syncControlsFromState();

    ASSERT_TRUE (e.offlineModeLabel->isVisible());
    EXPECT_FALSE (e.edgyButton->active);
    EXPECT_FALSE (e.featureButtons[0]->active);
    EXPECT_FALSE (e.barsButtons[3]->active);

    click (*e.offlineModeLabel);
    EXPECT_FALSE (processor.midiUpdater.offlineMode);
    EXPECT_FALSE (e.offlineModeLabel->isVisible());
    EXPECT_FALSE (e.offlineModeLabel->clickable);

    // Reads the flags straight after the click, with no sync called by the test, so the label's
    // own handler must have brought the controls back.
    for (auto* active : { &e.algorithmButtons[0]->active, &e.barsButtons[3]->active, &e.positionButtons[0]->active, &e.complexityButtons[0]->active, &e.featureButtons[0]->active, &e.soundPreviewButton->active, &e.edgyButton->active, &e.smoothButton->active })
        EXPECT_TRUE (*active);
}

TEST_F (EditorHandlersTest, AlertsInTheWindowKeepEscapeAndSurviveAnActionThatShowsAnother)
{
    auto& e = *editor;
    // Gives the window's own Escape something to do: it clears the locked regions. Whether this
    // region is still there tells who handled the key.
    model.addLockedRegion (0.0, 1.0);

    e.showAlert ("Title", "Message");
    ASSERT_TRUE (e.alerts.isShowing());
    EXPECT_FALSE (e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))) << "the window leaves Escape to the alert";
    EXPECT_TRUE (e.alerts.getCurrentAlert()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (e.alerts.isShowing());
    EXPECT_EQ (model.getLockedRegions().size(), 1u) << "the locked regions stay";

    EXPECT_TRUE (e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (model.getLockedRegions().empty());

    // An action that shows another alert: its own button is deleted only later.
    e.showAlert ("First", "One", { AlertButton { "Again", [&]
                                                 { e.showAlert ("Second", juce::String::repeatedString ("word ", 1000)); } } });
    // A SafePointer turns null when its component is deleted, which lets the test wait for the end
    // of the first alert without touching freed memory.
    juce::Component::SafePointer<CustomAlertWindow> first (e.alerts.getCurrentAlert());
    // triggerClick() only posts the click, so the action runs once the message loop is pumped
    // below. It then shows the second alert while the first one's button is still in its click
    // handler.
    first->getButton (0)->triggerClick();
    ASSERT_TRUE (ombrelune_test::pumpUntil ([&]
                                            { return first == nullptr; }));
    ASSERT_TRUE (e.alerts.isShowing());
    EXPECT_EQ (e.alerts.getCurrentAlert()->getTitle(), "Second");
    // The message passed in has 5 x 1000 = 5000 characters and must arrive shortened.
    EXPECT_LE (e.alerts.getCurrentAlert()->getMessage().length(), CustomAlertWindow::maxMessageLength + 2);
    EXPECT_EQ (e.alerts.getCurrentAlert()->getBounds(), e.getLocalBounds());
}

TEST (EditorMenus, EachMenuListsItsItemsWithTheCurrentChoiceTicked)
{
    // Turns a menu into one line of text: id:text for an item, then * if it is ticked and (off) if
    // it is disabled, with - for a separator. keyMenu (0) matches no id and so ticks nothing,
    // while octaveMenu takes the octave and not the id: -1 ticks item 3.
    const auto describeMenu = [] (const juce::PopupMenu& menu)
    {
        juce::StringArray items;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.add (item.isSeparator ? juce::String ("-")
                                        : juce::String (item.itemID) + ":" + item.text + (item.isTicked ? "*" : "") + (item.isEnabled ? "" : "(off)"));
        }

        return items.joinIntoString (" ");
    };

    // clang-format off
    const std::pair<juce::PopupMenu, juce::String> cases[] = {
        { EditorMenus::mainMenu(),        "1:About Ombrelune - 3:Online Manual" },
        { EditorMenus::keyMenu (10),      "1:C 2:C# 3:D 4:D# 5:E 6:F 7:F# 8:G 9:G# 10:A* 11:A# 12:B" },
        { EditorMenus::keyMenu (0),       "1:C 2:C# 3:D 4:D# 5:E 6:F 7:F# 8:G 9:G# 10:A 11:A# 12:B" },
        { EditorMenus::modeMenu (3),      "1:Major 2:Minor 3:PhrD*" },
        { EditorMenus::octaveMenu (-1),   "1:-3 2:-2 3:-1* 4:0 5:+1 6:+2 7:+3" },
        { EditorMenus::octaveMenu (3),    "1:-3 2:-2 3:-1 4:0 5:+1 6:+2 7:+3*" },
    };
    // clang-format on

    for (const auto& [menu, expected] : cases)
        EXPECT_EQ (describeMenu (menu), expected);
}
