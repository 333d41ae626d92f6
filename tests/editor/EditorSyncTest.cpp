// The window's controls follow the settings tree, restored text values included;
// the offline look, the key the window gives the model, the 16 ms timer's heart and
// feedback buttons, Escape, and a host restore while the window is open.

#include "EditorFixture.h"

#include "EditorTestSupport.h"

#include "model/Melody.h"
#include "model/ValueReading.h"
#include "processor/PropertyNames.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using ombrelune_test::EditorFixture;
namespace P = PropertyNames;

using Settings = std::vector<std::pair<juce::Identifier, juce::var>>;

// Joins the texts of the lit buttons with "+", so a group that should hold one choice but has two
// lit reads "1+8" and fails the comparison instead of passing on the first match. "-" means no
// button is lit.
template <typename Group>
juce::String chosen (const Group& group)
{
    juce::StringArray on;

    for (const auto& button : group)
        if (button->toggled)
            on.add (button->text);

    return on.isEmpty() ? "-" : on.joinIntoString ("+");
}

juce::String onOff (bool on)
{
    return on ? "1" : "0";
}

/** What the controls show, in one line: a choice per option group, each dropdown's
    text with its combo box's selected id, the switches and whether the voice
    switches can be used. */
juce::String describe (const Editor& e)
{
    // One digit per feature button, in the array's order. A digit is 1 only if the button is on
    // and its label is active too, so a label left behind by its button reads as 0. With lockRoot,
    // bends and justForMe on, the six digits are 101001.
    juce::String features;

    for (size_t i = 0; i < e.featureButtons.size(); ++i)
        features << onOff (e.featureButtons[i]->on && e.featureLabels[i]->active);

    // The key and mode each appear twice, as the dropdown's text and as the combo box's id, so the
    // two cannot drift apart unnoticed. "key /0" means an empty text and no selected item, since a
    // JUCE combo box gives 0 for no selection. The voices count as usable only when both voice
    // buttons are active.
    return "algorithm " + chosen (e.algorithmButtons)
           + " bars " + chosen (e.barsButtons)
           + " key " + e.keyDropdown->text + "/" + juce::String (e.noteComboBox->getSelectedId())
           + " mode " + e.modeDropdown->text + "/" + juce::String (e.scaleComboBox->getSelectedId())
           + " octave " + e.octaveDropdown->text
           + " position " + chosen (e.positionButtons)
           + " complexity " + chosen (e.complexityButtons)
           + " features " + features
           + " preview " + onOff (e.soundPreviewButton->on) + onOff (e.soundPreviewLabel->active)
           + " voices " + onOff (e.edgyButton->on) + onOff (e.smoothButton->on)
           + (e.edgyButton->active && e.smoothButton->active ? " usable" : " unusable");
}

// One row of the table: the settings are written over the fixture's defaults, so a row names only
// what it changes, while the expected text covers every control that describe() reports.
struct SyncCase
{
    const char* name;
    Settings settings;
    const char* shown;
};

// Key ids count from 1, so 3 is D and 8 is G. A key or mode outside its menu leaves the dropdown
// blank, whereas the octave has no such limit here and "7" shows as +7. Option groups match the
// stored text exactly: "Riff", "ANY" and "low " light nothing, though "Riff" is the button's own
// label. Switches accept numbers and words, so 1, "true" and "yes" are on, "0", "false" and "no"
// off.
TEST (EditorSync, ShowsTheSettingsTreeRestoredTextsIncluded)
{
    // clang-format off
    const std::vector<SyncCase> cases {
        { "defaults", {},
          "algorithm Riff bars 1 key G/8 mode Minor/2 octave 0 position Any complexity Any features 000000 preview 00 voices 10 unusable" },
        { "every value as a restored text", { { P::algorithm, "flat" }, { P::bars, "8" }, { P::key, "3" }, { P::mode, "3" }, { P::octave, "-3" },
                                              { P::position, "offbeat" }, { P::complexity, "high" }, { P::lockRoot, "1" }, { P::bends, "true" },
                                              { P::justForMe, "1" }, { P::soundPreviewOn, "1" }, { P::sawWaveOn, "1" }, { P::sineWaveOn, "0" } },
          "algorithm Flat bars 8 key D/3 mode PhrD/3 octave -3 position Offbeat complexity High features 101001 preview 11 voices 10 usable" },
        { "keys and modes outside their menus", { { P::key, "0" }, { P::mode, "4" }, { P::octave, "7" } },
          "algorithm Riff bars 1 key /0 mode /0 octave +7 position Any complexity Any features 000000 preview 00 voices 10 unusable" },
        { "key 13, octave 2", { { P::key, 13 }, { P::mode, 1 }, { P::octave, 2 } },
          "algorithm Riff bars 1 key /0 mode Major/1 octave +2 position Any complexity Any features 000000 preview 00 voices 10 unusable" },
        { "values in another case or not offered", { { P::algorithm, "Riff" }, { P::bars, "3" }, { P::position, "ANY" }, { P::complexity, "low " } },
          "algorithm - bars - key G/8 mode Minor/2 octave 0 position - complexity - features 000000 preview 00 voices 10 unusable" },
        { "switches as numbers and words", { { P::humanization, 1 }, { P::createSimilar, "yes" }, { P::createExperimental, "0" }, { P::bends, "no" },
                                             { P::soundPreviewOn, true }, { P::sawWaveOn, "false" }, { P::sineWaveOn, "true" } },
          "algorithm Riff bars 1 key G/8 mode Minor/2 octave 0 position Any complexity Any features 010100 preview 11 voices 01 usable" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh processor for each row, as settings left by the row before would otherwise show
        // in a row that does not name them.
        EditorFixture fixture;

        // Written before the window opens, so the first check below covers what opening alone
        // shows, without a call to syncControlsFromState().
        for (const auto& [name, value] : c.settings)
            fixture.setSetting (name, value);

        // The window opens showing them; a second synchronisation changes nothing.
        auto& editor = fixture.open();
        EXPECT_EQ (describe (editor), juce::String (c.shown));
        editor.syncControlsFromState();
        EXPECT_EQ (describe (editor), juce::String (c.shown));
        // The octave kept for later use has to follow the tree as well as the label. It is
        // compared as a number because the tree may hold a text: "-3" must arrive as -3.
        EXPECT_EQ (editor.selectedOctave, ValueReading::toInt (fixture.processor.uiState[P::octave]));
    }
}

// The window opens on the defaults first, so its controls hold G, Minor and "1" bar when the
// properties vanish. The synchronisation has to clear those, not merely leave untouched what it
// finds no value for. The voices go from 10 to 00, as even the default saw wave setting is gone.
TEST (EditorSync, MissingSettingsReadAsEmptyZeroAndOff)
{
    EditorFixture fixture;
    auto& editor = fixture.open();
    fixture.processor.uiState.removeAllProperties (nullptr);

    editor.syncControlsFromState();
    EXPECT_EQ (describe (editor), "algorithm - bars - key /0 mode /0 octave 0 position - complexity - features 000000 preview 00 voices 00 unusable");
    EXPECT_EQ (editor.selectedKey, 0);
    EXPECT_EQ (editor.selectedMode, 0);
}

// Synchronising goes one way, from the tree to the controls. The three settings are changed after
// opening and differ from what the model holds: if the synchronisation passed them on, the model
// would leave minor and octave offset 0, and its transposition would become 2 for key 3.
TEST (EditorSync, NeverWritesTheTreeNorTheModel)
{
    EditorFixture fixture;
    auto& editor = fixture.open();
    auto& model = fixture.processor.melodyModel;
    fixture.setSetting (P::key, 3);
    fixture.setSetting (P::mode, 1);
    fixture.setSetting (P::octave, 2);
    // A juce::ValueTree is a reference to shared data, so a plain assignment would compare the
    // tree with itself and pass whatever was written. createCopy() gives a separate snapshot.
    const auto treeBefore = fixture.processor.uiState.createCopy();
    const auto keyBefore = model.getScaleTransposition();
    const auto undoBefore = model.undoStack.size();

    editor.syncControlsFromState();

    EXPECT_TRUE (fixture.processor.uiState.isEquivalentTo (treeBefore));
    EXPECT_EQ (model.getScaleTransposition(), keyBefore);
    EXPECT_EQ (model.mode, Mode::minor);
    EXPECT_EQ (model.getOctaveOffset(), 0);
    EXPECT_EQ (model.undoStack.size(), undoBefore);
}

//==============================================================================
int drawStates (const std::vector<std::unique_ptr<BarsButton>>& group, size_t i)
{
    // Positions in the bars group stand for counts: 0 is "1", 1 is "2" and 3 is "8".
    return group[i]->drawState;
}

// The stored settings put a lit button into the bars group, the features and the preview, so both
// disabled looks, on and off, can be told apart. Offline mode is set before opening to cover the
// look the window starts with; the second half leaves it while the window stays open.
TEST (EditorOfflineLook, DisablesWhatTheServiceAloneOffersAndKeepsTheChoices)
{
    EditorFixture fixture;
    fixture.setSetting (P::bars, 8);
    fixture.setSetting (P::soundPreviewOn, true);
    fixture.setSetting (P::lockRoot, true);
    fixture.processor.midiUpdater.offlineMode = true;
    auto& e = fixture.open();

    // The label: shown, clickable, a hand over it.
    EXPECT_TRUE (e.offlineModeLabel->isVisible());
    EXPECT_TRUE (e.offlineModeLabel->clickable);
    EXPECT_FALSE (e.offlineModeLabel->hovered);
    EXPECT_TRUE (e.offlineModeLabel->onClick != nullptr);
    EXPECT_EQ (e.offlineModeLabel->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    // "1" and "2" stay usable, the stored "8" shows disabled but on.
    EXPECT_EQ (drawStates (e.barsButtons, 0), DrawState::offNormal);
    EXPECT_EQ (drawStates (e.barsButtons, 1), DrawState::offNormal);
    EXPECT_EQ (drawStates (e.barsButtons, 2), DrawState::disabledOff);
    EXPECT_EQ (drawStates (e.barsButtons, 3), DrawState::disabledOn);
    EXPECT_TRUE (e.barsButtons[3]->toggled);
    EXPECT_EQ (e.algorithmButtons[0]->drawState, DrawState::disabledOn);
    EXPECT_EQ (e.algorithmButtons[1]->drawState, DrawState::disabledOff);
    EXPECT_EQ (e.positionButtons[0]->drawState, DrawState::disabledOn);
    EXPECT_EQ (e.complexityButtons[2]->drawState, DrawState::disabledOff);
    EXPECT_FALSE (e.complexityButtons[2]->isEnabled());

    EXPECT_EQ (e.featureButtons[0]->drawState, DrawState::disabledOn);
    EXPECT_EQ (e.featureButtons[1]->drawState, DrawState::disabledOff);
    EXPECT_EQ (e.soundPreviewButton->drawState, DrawState::disabledOn);
    // The stored preview setting is on, which would make the voices usable online; offline mode
    // overrides it.
    EXPECT_FALSE (e.edgyButton->active);
    EXPECT_FALSE (e.smoothButton->active);
    // Key and octave stay open to the user offline, unlike the option groups.
    EXPECT_TRUE (e.keyDropdown->enabled);
    EXPECT_TRUE (e.octaveDropdown->enabled);

    for (const auto* button : { e.likeButton.get(), e.dislikeButton.get() })
    {
        EXPECT_FALSE (button->enabled);
        // For these two buttons onNormal is the look of a disabled button and offNormal that of an
        // enabled one, the reverse of what the names suggest beside the option buttons.
        EXPECT_EQ (button->drawState, DrawState::onNormal);
    }

    // The timer keeps feedback off while offline.
    e.timerCallback();
    EXPECT_FALSE (e.likeButton->enabled);

    // Back online: usable at once, the label gone; feedback from the next tick.
    fixture.processor.midiUpdater.offlineMode = false;
    // No tick runs between clearing the flag and the checks below, so this call alone must bring
    // back every look checked here except that of the feedback buttons.
    e.updateOfflineLook();
    EXPECT_FALSE (e.offlineModeLabel->isVisible());
    EXPECT_FALSE (e.offlineModeLabel->clickable);
    EXPECT_TRUE (e.offlineModeLabel->onClick == nullptr);
    EXPECT_EQ (e.offlineModeLabel->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    EXPECT_EQ (drawStates (e.barsButtons, 3), DrawState::onNormal);
    EXPECT_EQ (e.algorithmButtons[1]->drawState, DrawState::offNormal);
    EXPECT_TRUE (e.complexityButtons[2]->isEnabled());
    EXPECT_EQ (e.featureButtons[0]->drawState, DrawState::onNormal);
    EXPECT_EQ (e.soundPreviewButton->drawState, DrawState::onNormal);
    EXPECT_FALSE (e.likeButton->enabled);

    // Feedback from the next tick, for a line the service gave this window.
    e.timerCallback();
    EXPECT_FALSE (e.likeButton->enabled) << "nothing generated here to rate";
    ASSERT_TRUE (fixture.generate (ombrelune_test::okReply ("online", 1, { Note { 0.0, 1.0, 36, 100 } })));
    EXPECT_TRUE (e.likeButton->enabled);
    EXPECT_TRUE (e.dislikeButton->enabled);

    // The voices wait for the next synchronisation, which finds the preview on.
    EXPECT_FALSE (e.edgyButton->active);
    e.syncControlsFromState();
    EXPECT_TRUE (e.edgyButton->active);
    EXPECT_TRUE (e.smoothButton->active);
}

//==============================================================================
TEST (EditorKey, TheWindowGivesTheModelTheStoredKeyOrGWhereItIsOutOfRange)
{
    struct KeyCase
    {
        juce::var stored;
        int modelKey;
    };

    for (const auto& c : { KeyCase { 8, 7 }, KeyCase { "1", 0 }, KeyCase { "12", 11 }, KeyCase { 5, 4 }, KeyCase { "0", 7 }, KeyCase { "13", 7 }, KeyCase { "-4", 7 }, KeyCase { {}, 7 } })
    {
        SCOPED_TRACE (c.stored.toString().toStdString());
        EditorFixture fixture;

        // A void value stands for a setting that is absent. The property is removed rather than
        // set to void, so the tree really lacks it.
        if (c.stored.isVoid())
            fixture.processor.uiState.removeProperty (P::key, nullptr);
        else
            fixture.setSetting (P::key, c.stored);

        // A fresh instance plays its default line at 31 until a window sets the key.
        EXPECT_EQ (fixture.processor.melodyModel.getScaleTransposition(), -5);
        fixture.open();
        EXPECT_EQ (fixture.processor.melodyModel.getScaleTransposition(), c.modelKey);
    }
}

TEST (EditorKey, ApplyingTheModelsOwnKeyChangesNothingButStillRefits)
{
    EditorFixture fixture;
    auto& editor = fixture.open();
    auto& model = fixture.processor.melodyModel;
    const auto undoBefore = model.undoStack.size();

    // A note moved far up without a change of the count: only a refit shows it.
    model.notes[0].number = 80;
    // The note sounds at 80 + 7 = 87 in the key of G, so the range in view must still end below
    // it, or the refit further down would prove nothing.
    ASSERT_LT (editor.melodyView->getPitchRange().highestPitch, 87);

    editor.selectedKey = 8;
    // applyKey() works from selectedKey, which has to be set first. Key 8 is the transposition 7
    // that the model already has, so no undo step may appear.
    editor.applyKey();
    EXPECT_EQ (model.getScaleTransposition(), 7);
    EXPECT_EQ (model.undoStack.size(), undoBefore);
    // The sounding pitch and two rows above it: 80 + 7 + 2 = 89. In C, further down, the same note
    // gives 80 + 0 + 2 = 82.
    EXPECT_EQ (editor.melodyView->getPitchRange().highestPitch, 89);

    // Another key is one undoable step that moves no note number.
    editor.selectedKey = 1;
    editor.applyKey();
    EXPECT_EQ (model.getScaleTransposition(), 0);
    EXPECT_EQ (model.notes[0].number, 80);
    EXPECT_EQ (model.undoStack.size(), undoBefore + 1);
    EXPECT_EQ (editor.melodyView->getPitchRange().highestPitch, 82);
}

//==============================================================================
TEST (EditorTimer, LightsTheHeartOnlyForANamedLineInTheLibrary)
{
    struct HeartCase
    {
        const char* name;
        juce::StringArray library;
        bool lit;
    };

    // clang-format off
    const std::vector<HeartCase> cases {
        { "",          { "", "Liquid Groove" },              false },
        { "My Bass",   { "Liquid Groove", "My Bass" },       true },
        { "My Bass",   { "My Bass", "My Bass" },             true },
        { "My Bass",   { "my bass", "My Bass " },            false },
        { "My Bass",   {},                                   false },
    };
    // clang-format on

    EditorFixture fixture;
    // One window serves all the rows, so the heart must also go out again: the third row lights it
    // and the fourth expects it dark.
    auto& editor = fixture.open();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fixture.processor.savedMelodies.clear();

        for (const auto& name : c.library)
        {
            Melody entry;
            entry.name = name;
            fixture.processor.savedMelodies.add (entry);
        }

        fixture.processor.melodyModel.setMelodyName (c.name);
        // The tick is called directly, so the result does not depend on the message queue or on
        // real time.
        editor.timerCallback();
        EXPECT_EQ (editor.heartButton->toggled, c.lit);
    }
}

TEST (EditorTimer, AllowsFeedbackOnlyWithoutRegionsUserNotesAndOfflineMode)
{
    EditorFixture fixture;
    auto& editor = fixture.open();
    auto& model = fixture.processor.melodyModel;
    auto& updater = fixture.processor.midiUpdater;

    // Runs one tick and returns whether feedback is allowed, checking on the way that both buttons
    // agree and that the look fits the state.
    const auto feedbackAfterTick = [&]
    {
        editor.timerCallback();
        EXPECT_EQ (editor.likeButton->enabled, editor.dislikeButton->enabled);
        EXPECT_EQ (editor.likeButton->drawState, editor.likeButton->enabled ? DrawState::offNormal : DrawState::onNormal);
        return editor.likeButton->enabled;
    };

    // Only a line the service gave this window can be rated.
    EXPECT_FALSE (feedbackAfterTick());
    // Without a rated line feedback would be off anyway, and the checks for regions, user notes
    // and offline mode would pass for the wrong reason.
    ASSERT_TRUE (fixture.generate (ombrelune_test::okReply ("rated", 1, { Note { 0.0, 1.0, 36, 100 } })));
    EXPECT_TRUE (feedbackAfterTick());

    // Each obstacle is put up and taken away alone, and feedback has to return in between, so
    // every refusal is down to that one obstacle.
    model.addLockedRegion (0.0, 1.0);
    EXPECT_FALSE (feedbackAfterTick());
    model.clearLockedRegions();
    EXPECT_TRUE (feedbackAfterTick());

    model.setUserNotes ({ Note { 0.0, 1.0, 40, 100 } });
    EXPECT_FALSE (feedbackAfterTick());
    model.clearUserNotes();
    EXPECT_TRUE (feedbackAfterTick());

    updater.offlineMode = true;
    EXPECT_FALSE (feedbackAfterTick());
    updater.offlineMode = false;
    EXPECT_TRUE (feedbackAfterTick());

    // A hovered button is left alone while its state stays.
    editor.likeButton->mouseEnter (ombrelune_test::mouseAt (*editor.likeButton, { 5, 5 }));
    EXPECT_EQ (editor.likeButton->drawState, DrawState::offOver);
    // If the tick wrote the normal look each time instead of only on a change, the hover look
    // would vanish at the next tick, 16 ms later.
    editor.timerCallback();
    EXPECT_EQ (editor.likeButton->drawState, DrawState::offOver);
}

//==============================================================================
TEST (EditorKeys, EscapeAloneClearsTheLockedRegions)
{
    struct KeyCase
    {
        const char* name;
        juce::KeyPress key;
        bool alertShown;
        bool used;
    };

    const auto escape = juce::KeyPress::escapeKey;
    // clang-format off
    const std::vector<KeyCase> cases {
        { "Escape",             juce::KeyPress (escape),                                      false, true },
        { "ctrl Escape",        juce::KeyPress (escape, juce::ModifierKeys::ctrlModifier, 0), false, false },
        { "shift Escape",       juce::KeyPress (escape, juce::ModifierKeys::shiftModifier, 0), false, false },
        { "alt Escape",         juce::KeyPress (escape, juce::ModifierKeys::altModifier, 0),  false, false },
        { "a",                  juce::KeyPress ('a'),                                          false, false },
        { "Escape over alert",  juce::KeyPress (escape),                                      true,  false },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorFixture fixture;
        auto& editor = fixture.open();
        auto& model = fixture.processor.melodyModel;
        model.addLockedRegion (1.0, 2.0);

        if (c.alertShown)
            editor.showAlert ("Title", "Message");

        // The return value tells JUCE whether the key was used up; an unused one is offered to
        // other components. The same flag is expected of the regions, so a key that is refused
        // must also leave them locked.
        EXPECT_EQ (editor.keyPressed (c.key), c.used);
        EXPECT_EQ (model.getLockedRegions().empty(), c.used);
    }

    // Without regions Escape is still the window's.
    EditorFixture fixture;
    EXPECT_TRUE (fixture.open().keyPressed (juce::KeyPress (escape)));
}

//==============================================================================
TEST (EditorRestore, AHostRestoreWhileOpenRefreshesTheControlsAndThePianoRoll)
{
    // The project's state: other settings and a line of two notes, an octave apart.
    EditorFixture project;
    project.setSetting (P::algorithm, "flat");
    project.setSetting (P::key, 3);
    project.setSetting (P::octave, 1);
    project.setSetting (P::humanization, true);
    auto& line = project.processor.melodyModel;
    line.replaceNotes ({ Note { 0.0, 1.0, 50, 100 }, Note { 1.0, 1.0, 62, 100 } });
    // Set by hand, as no window is there to pass the key on: key 3 in the tree is transposition 2
    // in the model.
    line.setScaleTransposition (2);
    line.setMelodyName ("My Bass");
    juce::MemoryBlock blob;
    project.processor.getStateInformation (blob);

    EditorFixture fixture;
    Melody entry;
    entry.name = "My Bass";
    // The library entry belongs to the receiving processor and shares only its name with the
    // restored line; that name is what the button shows after the restore.
    fixture.processor.savedMelodies.add (entry);
    auto& editor = fixture.open();
    const auto before = editor.melodyView->getPitchRange();

    // The window's history shown after an undo: nothing left to undo, a step to redo.
    auto& model = fixture.processor.melodyModel;

    // Undoing everything turns both history buttons opposite to what the restore should leave, so
    // a window that failed to refresh them would be caught.
    while (! model.undoStack.empty())
        model.undo();

    editor.updateUndoRedoButtons();
    ASSERT_FALSE (editor.undoButton->enabled);
    ASSERT_TRUE (editor.redoButton->enabled);
    ASSERT_EQ (editor.savedMelodiesButton->getButtonText(), "Init");

    // No messages are pumped before the checks, so the window must have refreshed by the time this
    // call returns.
    fixture.processor.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (describe (editor), "algorithm Flat bars 1 key D/3 mode Minor/2 octave +1 position Any complexity Any features 010000 preview 00 voices 10 unusable");
    // The notes sound at 50 + 2 = 52 and 62 + 2 = 64; with two rows of room on either side the
    // range runs from 50 to 66.
    EXPECT_EQ (editor.melodyView->getPitchRange().lowestPitch, 50);
    EXPECT_EQ (editor.melodyView->getPitchRange().highestPitch, 66);
    EXPECT_NE (editor.melodyView->getPitchRange().lowestPitch, before.lowestPitch);

    // The restored line is the library entry, and one step of the history.
    EXPECT_EQ (editor.savedMelodiesButton->getButtonText(), "My Bass");
    EXPECT_EQ (editor.undoButton->enabled, ! model.undoStack.empty());
    EXPECT_EQ (editor.redoButton->enabled, ! model.redoStack.empty());
    // The two comparisons above would also hold with an empty history, so this one makes sure that
    // the restore can be undone.
    EXPECT_TRUE (editor.undoButton->enabled);

    // The restore replaced the tree; the window reads the new one.
    fixture.setSetting (P::algorithm, "riff");
    // A window still holding a reference to the tree from before the restore would miss this
    // change and go on showing "Flat".
    editor.syncControlsFromState();
    EXPECT_EQ (chosen (editor.algorithmButtons), "Riff");
}
} // namespace
