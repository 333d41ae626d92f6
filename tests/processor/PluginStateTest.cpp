// The state that the host keeps in its project: what a save writes, byte for byte,
// and what a restore makes of stored blobs, including broken and foreign ones.

#include "processor/StateBlobs.h"

#include "processor/Processor.h"
#include "processor/PropertyNames.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

namespace
{
struct ExpectedNote
{
    double pos;
    double len;
    int number;
    int velocity;
};

void expectNotes (const std::vector<Note>& actual, std::initializer_list<ExpectedNote> expected)
{
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop below
    // from indexing past the end of the actual notes.
    ASSERT_EQ (actual.size(), expected.size());
    size_t i = 0;

    for (const auto& e : expected)
    {
        // The index has already moved on here, so the messages below subtract one to name the note
        // being compared.
        const auto& note = actual[i++];
        EXPECT_EQ (note.pos, e.pos) << "note " << i - 1;
        EXPECT_EQ (note.len, e.len) << "note " << i - 1;
        EXPECT_EQ (note.number, e.number) << "note " << i - 1;
        EXPECT_EQ (static_cast<int> (note.velocity), e.velocity) << "note " << i - 1;
    }
}

/** The model's fields that a restore may set, besides the notes. */
struct Fields
{
    double bpm;
    int bars;
    int key;
    int mode;
    const char* name;
    const char* id;
    int octaveOffset;
};

void expectFields (MelodyModel& model, const Fields& expected)
{
    EXPECT_EQ (model.getBpm(), expected.bpm);
    EXPECT_EQ (model.bars, expected.bars);
    EXPECT_EQ (model.getScaleTransposition(), expected.key);
    EXPECT_EQ (model.mode, expected.mode);
    EXPECT_EQ (model.getMelodyName(), expected.name);
    EXPECT_EQ (model.getId(), expected.id);
    EXPECT_EQ (model.getOctaveOffset(), expected.octaveOffset);
}

/** What changeEverything gives the model. */
constexpr Fields changedFields { 140.0, 4, 9, 2, "A PhrDom 140 - 1", "before", 2 };

std::vector<Note> notesOf (MelodyModel& model)
{
    // Only the first numNotes elements of the model's storage belong to the line. The user notes
    // need no such cut, because their vector's size is their count.
    return { model.notes.begin(), model.notes.begin() + model.numNotes };
}

/** A processor whose state differs from a fresh one's in every part that a restore may touch. */
void changeEverything (Processor& processor)
{
    processor.setUIStateProperty (PropertyNames::soundPreviewOn, true);
    processor.setUIStateProperty (PropertyNames::algorithm, "flat");

    auto& model = processor.melodyModel;
    // A fresh processor starts with a line of three notes. Clearing it first leaves the note added
    // below as the only one, which later counts rely on.
    model.clear();
    model.setBpm (changedFields.bpm);
    model.setBars (changedFields.bars);
    model.setScaleTransposition (changedFields.key);
    model.setModeKeepingNotes (changedFields.mode);
    model.setMelodyName (changedFields.name);
    model.setId (changedFields.id);
    model.setOctaveOffset (changedFields.octaveOffset);
    // Added after the key and mode are set, so the number 12 is entered under the final scale
    // settings.
    model.addNote ({ 0.5, 0.25, 12, 99 });
    model.userNotes.push_back ({ 1.0, 1.0, 70, 60 });
    // Acts as a probe: a restore that takes in a stored line empties this message, while a refused
    // blob leaves it standing.
    model.errorMessage = "no connection";
}
} // namespace

//==============================================================================
TEST (PluginStateSave, AFreshInstanceWritesTheStoredFreshBlob)
{
    Processor processor;

    // The fixture holds the default values as well as the layout, so a changed default fails here
    // just as a changed format does.
    EXPECT_EQ (StateBlobs::asText (StateBlobs::save (processor)), StateBlobs::asText (StateBlobs::readFixture ("fresh.bin")));
}

TEST (PluginStateSave, RestoringABlobAndSavingAgainGivesTheSameBytes)
{
    for (const auto* name : { "full.bin", "fresh.bin" })
    {
        Processor processor;
        // Starting from altered state matters: a value that the restore failed to replace would
        // turn up in the saved bytes, whereas a fresh processor could hide it behind an equal
        // default.
        changeEverything (processor);
        const auto stored = StateBlobs::readFixture (name);

        StateBlobs::restore (processor, stored);

        EXPECT_EQ (StateBlobs::asText (StateBlobs::save (processor)), StateBlobs::asText (stored)) << name;
    }
}

TEST (PluginStateSave, TheProgramStateIsEmptyAndIgnored)
{
    Processor processor;
    juce::MemoryBlock programState;
    processor.getCurrentProgramStateInformation (programState);
    EXPECT_EQ (programState.getSize(), 0u);

    const auto before = StateBlobs::save (processor);
    const auto full = StateBlobs::readFixture ("full.bin");
    // A valid full state is passed on purpose. With a broken blob, an unchanged processor could
    // just mean that the data was refused, not that the program state is ignored.
    processor.setCurrentProgramStateInformation (full.getData(), static_cast<int> (full.getSize()));
    EXPECT_EQ (StateBlobs::save (processor), before);
}

//==============================================================================
TEST (PluginStateRestore, TakesTheSettingsThePreviewSwitchesAndTheBassLine)
{
    Processor processor;
    // Set before the restore so that the last check can show that the region outlives it: position
    // 1.5 lies between 1.0 and 2.0.
    processor.melodyModel.addLockedRegion (1.0, 2.0);

    StateBlobs::restore (processor, StateBlobs::readFixture ("full.bin"));

    // Settings are compared as text because attributes read from XML arrive in the tree as
    // strings, even those that look like numbers.
    EXPECT_EQ (processor.uiState[PropertyNames::algorithm].toString(), "flat");
    EXPECT_EQ (processor.uiState[PropertyNames::key].toString(), "4");
    EXPECT_EQ (processor.uiState[PropertyNames::octave].toString(), "-1");
    EXPECT_EQ (processor.uiState.getNumProperties(), 17);
    EXPECT_TRUE (processor.soundPreviewOn);
    EXPECT_FALSE (processor.sawWaveOn);
    EXPECT_TRUE (processor.sineWaveOn);
    // The stored "0" stays in the tree; clash handling stays on.
    EXPECT_TRUE (processor.midiUpdater.userInputAware);

    auto& model = processor.melodyModel;
    expectFields (model, { 97.5, 2, 2, 0, "D Major 97 - 2", "pattern-4711", -1 });
    // The stored numbers are those of the stored mode: none is converted.
    // clang-format off
    expectNotes (notesOf (model), { { 0.0, 0.5, 36, 100 }, { 0.75, 0.25, 40, 90 }, { 1.5, 0.4375, 43, 127 },
                                    { 3.0, 1.0, 38, 64 }, { 4.5, 0.0625, 45, 1 }, { 6.0, 1.75, 36, 127 } });
    // clang-format on
    expectNotes (model.userNotes, { { 0.0, 2.0, 62, 80 }, { 2.0, 2.0, 61, 80 } });
    EXPECT_TRUE (model.isInLockedRegion (1.5));
}

TEST (PluginStateRestore, GivesBackWhatAnotherInstanceSaved)
{
    Processor source;
    changeEverything (source);
    // Picks awkward values: a third has no finite decimal or binary form, the number is negative
    // and the velocity is zero. All must survive the trip through text.
    source.melodyModel.addNote ({ 2.0, 1.0 / 3.0, -7, 0 });

    Processor target;
    StateBlobs::restore (target, StateBlobs::save (source));

    // Stops here on a different count, since the loop uses the source's indices on the target.
    // Comparing names by index also checks that the order of the properties is kept.
    ASSERT_EQ (target.uiState.getNumProperties(), source.uiState.getNumProperties());

    for (int i = 0; i < source.uiState.getNumProperties(); ++i)
    {
        const auto name = source.uiState.getPropertyName (i);
        EXPECT_EQ (target.uiState.getPropertyName (i), name);
        // The source may hold a bool where the restored tree holds a string, so both sides are
        // turned into text; a true value becomes "1" on each.
        EXPECT_EQ (target.uiState[name].toString(), source.uiState[name].toString()) << name.toString();
    }

    EXPECT_TRUE (target.soundPreviewOn);

    auto& model = target.melodyModel;
    expectFields (model, changedFields);
    ASSERT_EQ (model.numNotes, 2);
    // Compared within a few units in the last place, unlike the exact comparisons elsewhere,
    // because a third is rounded when written as text.
    EXPECT_DOUBLE_EQ (model.notes[1].len, 1.0 / 3.0);
    EXPECT_EQ (model.notes[1].number, -7);
    expectNotes (model.userNotes, { { 1.0, 1.0, 70, 60 } });
}

TEST (PluginStateRestore, ChangesNothingForABlobWithoutAPluginState)
{
    const auto full = StateBlobs::readFixture ("full.bin");
    // The size is passed explicitly because the literal contains zero bytes, at which a C string
    // would end. It counts four bytes of magic, four of length and one of text.
    const juce::MemoryBlock zeroLength ("VC2!\0\0\0\0<", 9);
    // Four 0xff bytes read as a signed 32-bit length give -1. The size is 4 + 4 + 14 for magic,
    // length and element.
    const juce::MemoryBlock negativeLength ("VC2!\xff\xff\xff\xff<PluginState/>", 22);
    const juce::MemoryBlock otherMagic ("VC3!\x10\0\0\0<PluginState/>\0", 23);

    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
    };

    // The cases go from data too short for a header, through bad headers, to text that is no
    // usable plugin state. "header only" keeps the magic and length of a valid blob but none of
    // the text they announce.
    const Case cases[] {
        { "empty", {} },
        { "header only", juce::MemoryBlock (full.getData(), 8) },
        { "zero length", zeroLength },
        { "negative length", negativeLength },
        { "other magic", otherMagic },
        { "no xml", StateBlobs::wrap ("PluginState") },
        { "other root", StateBlobs::readFixture ("other-root.bin") },
        { "truncated", StateBlobs::readFixture ("truncated.bin") },
        { "garbage", StateBlobs::readFixture ("garbage.bin") },
        // JUCE's reader would overflow the stack on this.
        { "nested too deep", StateBlobs::wrapState ("<CurrentMidiBuffer>" + juce::String::repeatedString ("<CurrentNotes>", 30000)) },
    };

    for (const auto& c : cases)
    {
        Processor processor;
        changeEverything (processor);
        // Taken after the changes, so a refused blob that reset the processor to its defaults
        // would also be noticed.
        const auto before = StateBlobs::save (processor);

        StateBlobs::restore (processor, c.blob);

        EXPECT_EQ (StateBlobs::asText (StateBlobs::save (processor)), StateBlobs::asText (before)) << c.name;
        EXPECT_EQ (processor.melodyModel.errorMessage, "no connection") << c.name;
        // The switch is a member beside the settings tree, so it is checked by itself and not only
        // through the tree.
        EXPECT_TRUE (processor.soundPreviewOn) << c.name;
    }

    Processor processor;
    // Goes straight to the host's entry point with a null pointer. The three notes expected next
    // are the line a fresh processor starts with.
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (processor.melodyModel.numNotes, 3);
}

TEST (PluginStateRestore, TreatsEveryStoredAttributeAsOptional)
{
    Processor processor;
    changeEverything (processor);

    StateBlobs::restore (processor, StateBlobs::readFixture ("missing-attributes.bin"));

    // The settings are replaced, not merged; the missing switches take their defaults.
    EXPECT_EQ (processor.uiState.getNumProperties(), 2);
    EXPECT_FALSE (processor.soundPreviewOn);
    EXPECT_TRUE (processor.sawWaveOn);
    EXPECT_TRUE (processor.sineWaveOn);

    auto& model = processor.melodyModel;
    // Starts from the values before the restore and alters just the two that end up different. The
    // id becomes empty instead of staying "before", because the notes it belonged to have been
    // replaced.
    auto kept = changedFields;
    kept.bars = 2;
    kept.id = "";
    expectFields (model, kept);
    EXPECT_EQ (model.errorMessage, "");
    // Any element counts as a note; a velocity keeps its low eight bits (300 is 44).
    expectNotes (notesOf (model), { { 1.0, 0.0, 0, 0 }, { 0.0, 0.0, 40, 44 } });
    EXPECT_TRUE (model.userNotes.empty());
}

TEST (PluginStateRestore, AnEmptyBassLineElementEmptiesOnlyTheNotesAndTheirOrigin)
{
    Processor processor;
    changeEverything (processor);
    // A deep copy is needed: ValueTree objects share their data when copied, so a plain copy would
    // follow any change and the comparison at the end could not fail.
    const auto settingsBefore = processor.uiState.createCopy();

    // There is no settings element here, so the settings stay whole. An element that is present
    // but lacks attributes replaces them, as the test before this one shows.
    StateBlobs::restore (processor, StateBlobs::wrapState ("<CurrentMidiBuffer/>"));

    auto& model = processor.melodyModel;
    EXPECT_EQ (model.numNotes, 0);
    EXPECT_EQ (model.errorMessage, "");
    EXPECT_TRUE (model.userNotes.empty());
    auto kept = changedFields;
    // Only the id changes; the bars stay at 4.
    kept.id = "";
    expectFields (model, kept);
    EXPECT_TRUE (processor.uiState.isEquivalentTo (settingsBefore));
}

TEST (PluginStateRestore, ReadsTextsThatAreNoFiniteNumberAsZero)
{
    Processor processor;

    // clang-format off
    StateBlobs::restore (processor, StateBlobs::wrapState (
                                        "<CurrentMidiBuffer bpm=\"nan\" bars=\"99999999999\" scaleTransposition=\"-99999999999\""
                                        " mode=\"two\" octaveOffset=\" -2\"><CurrentNotes>"
                                        "<Note pos=\"nan\" len=\"inf\" noteNumber=\"12abc\" velocity=\"-1\"/>"
                                        "<Note pos=\"1e400\" len=\"-inf\" noteNumber=\"99999999999\" velocity=\"99999999999\"/>"
                                        "<Note pos=\" 2.5\" len=\"0.25beats\" noteNumber=\"\" velocity=\"x\"/>"
                                        "</CurrentNotes></CurrentMidiBuffer>"));
    // clang-format on

    auto& model = processor.melodyModel;
    EXPECT_EQ (model.getBpm(), 0.0);
    // 99999999999 exceeds the largest 32-bit int, 2147483647, and is held at that limit instead of
    // wrapping. The negative transposition stops at the lower limit in the same way.
    EXPECT_EQ (model.bars, std::numeric_limits<int>::max());
    EXPECT_EQ (model.getScaleTransposition(), std::numeric_limits<int>::min());
    EXPECT_EQ (model.mode, 0);
    EXPECT_EQ (model.getOctaveOffset(), -2);
    // Leading digits count and the rest is dropped, so "12abc" gives 12 and "0.25beats" gives
    // 0.25. Velocity -1 has the low eight bits 255; 99999999999 is first limited to 2147483647,
    // whose low eight bits are 255 too. Values that are infinite or overflow, such as "1e400",
    // become 0.
    expectNotes (notesOf (model), { { 0.0, 0.0, 12, 255 }, { 0.0, 0.0, std::numeric_limits<int>::max(), 255 }, { 2.5, 0.25, 0, 0 } });
}

TEST (PluginStateRestore, ReadsThePreviewSwitchesFromAnyText)
{
    struct Case
    {
        const char* text;
        bool on;
    };

    // clang-format off
    const Case cases[] { { "1", true }, { "0", false }, { "true", true }, { " Yes ", true }, { "no", false },
                         { "", false }, { "99999999999", true }, { "-3", true }, { "0.9", false } };
    // clang-format on

    for (const auto& c : cases)
    {
        Processor processor;
        StateBlobs::restore (processor, StateBlobs::wrapState (juce::String ("<UIState sawWaveOn=\"") + c.text + "\"/>"));
        // Numeric text is read as an integer and is on when not zero: "-3" is on, while "0.9" is
        // cut to 0 and is off. Words are matched without regard to case or surrounding spaces, as
        // " Yes " shows.
        EXPECT_EQ (processor.sawWaveOn.load(), c.on) << '"' << c.text << '"';
    }
}

TEST (PluginStateRestore, TakesTheFirstNotesThatTheModelHasRoomFor)
{
    const auto noteList = [] (int count)
    {
        juce::String notes;

        // Notes are a sixteenth apart and 0.0625 long, so each ends where the next begins and none
        // overlap. Sixteenths are exact in binary, which allows the exact position checks below.
        for (int i = 0; i < count; ++i)
            notes << "<Note pos=\"" << juce::var (i / 16.0).toString() << "\" len=\"0.0625\" noteNumber=\"" << (i % 24) << "\" velocity=\"100\"/>";

        return notes;
    };

    Processor processor;
    StateBlobs::restore (processor, StateBlobs::wrapState ("<CurrentMidiBuffer bars=\"256\"><CurrentNotes>" + noteList (MelodyModel::maxNotes + 76) + "</CurrentNotes><UserNotes>" + noteList (MelodyModel::maxUserNotes + 4) + "</UserNotes></CurrentMidiBuffer>"));

    auto& model = processor.melodyModel;
    ASSERT_EQ (model.numNotes, MelodyModel::maxNotes);
    // The position of the last kept note tells which ones were dropped: it is that of index
    // maxNotes - 1, so the 76 surplus notes were cut from the end. The user notes are checked
    // likewise with four too many.
    EXPECT_EQ (model.notes[MelodyModel::maxNotes - 1].pos, (MelodyModel::maxNotes - 1) / 16.0);
    ASSERT_EQ (model.getNumUserNotes(), MelodyModel::maxUserNotes);
    EXPECT_EQ (model.userNotes.back().pos, (MelodyModel::maxUserNotes - 1) / 16.0);
}

TEST (PluginStateRestore, IsOneUndoStepWhateverTheStoredMode)
{
    // More notes than the undo history holds steps: a restore that recorded a step
    // per note would push the line from before it out of the history.
    juce::String notes;

    for (int i = 0; i < 60; ++i)
        notes << "<Note pos=\"" << juce::String (i / 16.0) << "\" len=\"0.0625\" noteNumber=\"" << (i % 12) << "\" velocity=\"90\"/>";

    // Mode 1 is the one a fresh processor has, so the first round restores without a change of
    // mode and the other two with one.
    for (const int storedMode : { 1, 0, 2 })
    {
        Processor processor;

        // clang-format off
        StateBlobs::restore (processor, StateBlobs::wrapState ("<CurrentMidiBuffer scaleTransposition=\"3\" mode=\"" + juce::String (storedMode)
                                                               + "\"><CurrentNotes>" + notes + "</CurrentNotes></CurrentMidiBuffer>"));
        // clang-format on
        ASSERT_EQ (processor.melodyModel.numNotes, 60);
        // The last note was stored as 59 % 12 = 11 and must come back as 11 in each mode, which
        // shows that changing the mode converted nothing.
        EXPECT_EQ (processor.melodyModel.notes[59].number, 11) << "mode " << storedMode;

        // One undo has to bring back the notes, mode and key of the fresh processor together. If
        // these were separate steps, some of the checks below would still see restored values.
        processor.melodyModel.undo();

        auto& model = processor.melodyModel;
        EXPECT_EQ (model.mode, 1) << "mode " << storedMode;
        EXPECT_EQ (model.getScaleTransposition(), -5) << "mode " << storedMode;
        expectNotes (notesOf (model), { { 0.0, 0.9, 36, 127 }, { 1.5, 0.65, 36, 127 }, { 3.0, 0.8, 36, 127 } });

        model.redo();
        EXPECT_EQ (model.numNotes, 60) << "mode " << storedMode;
        EXPECT_EQ (model.mode, storedMode);
    }
}

//==============================================================================
namespace
{
/** Runs the message loop until `done` holds, for a bounded number of rounds. */
template <typename Condition>
void dispatchMessagesUntil (Condition done)
{
    // The condition is tested before each round, so a call that has already arrived costs no
    // waiting. With 200 rounds of 5 ms the wait ends after about a second, and the caller's own
    // check then reports the failure.
    for (int round = 0; round < 200 && ! done(); ++round)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}
} // namespace

TEST (PluginStateRestore, TellsTheEditorOnTheMessageThreadAfterEveryRestore)
{
    Processor processor;
    const auto full = StateBlobs::readFixture ("full.bin");
    int calls = 0;
    int callsOffTheMessageThread = 0;
    processor.onStateRestored = [&]
    {
        ++calls;

        if (! juce::MessageManager::existsAndIsCurrentThread())
            ++callsOffTheMessageThread;
    };

    // On the message thread at once, whatever the blob held.
    StateBlobs::restore (processor, full);
    EXPECT_EQ (calls, 1);
    // An empty blob changes no state, yet the callback still runs, so a listener must not take the
    // call as proof that something was restored.
    StateBlobs::restore (processor, {});
    EXPECT_EQ (calls, 2);

    // A restore on another thread leaves the call to the message thread.
    std::thread ([&]
                 { StateBlobs::restore (processor, full); })
        .join();
    // The count cannot have moved yet: this is the message thread, and it has not run its loop
    // since the other thread posted the call. Joining that thread first makes the check free of
    // timing.
    EXPECT_EQ (calls, 2);
    dispatchMessagesUntil ([&]
                           { return calls == 3; });
    EXPECT_EQ (calls, 3);
    EXPECT_EQ (callsOffTheMessageThread, 0);
}

TEST (PluginStateRestore, APostedRefreshDoesNothingOnceTheProcessorIsGone)
{
    const auto full = StateBlobs::readFixture ("full.bin");
    // Declared outside the inner scope so that it outlives the processor and its callback.
    int calls = 0;
    {
        Processor processor;
        processor.onStateRestored = [&calls]
        { ++calls; };
        // The order is the point of the test: the thread is joined inside the scope, so the call
        // is already posted when the processor is destroyed, and the message loop runs only after
        // that.
        std::thread ([&]
                     { StateBlobs::restore (processor, full); })
            .join();
    }

    // Under AddressSanitizer a posted call that reached the processor would be caught here.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (calls, 0);
}
