// Standard MIDI files dropped on the piano roll as user-input notes.

#include "editor/MidiFileImport.h"
#include "editor/MidiFixtures.h"
#include "model/MelodyModel.h"
#include "support/ScopedTemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using ombrelune_test::joined;
using ombrelune_test::midiFileBytes;
using ombrelune_test::noteEvents;
using ombrelune_test::TrackEvents;

using NoteTuple = std::tuple<double, double, int, int>;

// Tuples bring ready-made equality, so a comparison covers position, length, number and velocity
// exactly, and the order of the notes too.
std::vector<NoteTuple> tuplesOf (const std::vector<Note>& notes)
{
    std::vector<NoteTuple> result;

    for (const auto& n : notes)
        result.emplace_back (n.pos, n.len, n.number, n.velocity);

    return result;
}

// The result is built before the lock is released, so the copy is taken wholly under the model's
// lock.
std::vector<NoteTuple> userNotesOf (MelodyModel& model)
{
    const juce::ScopedLock sl (model.lock);
    return tuplesOf (model.userNotes);
}

// Must match the note the fixture and the test loops put into the model; tests compare against it
// to show that a refused file changed nothing.
const NoteTuple oldUserNote { 2.0, 1.0, 99, 127 };

// The velocity of 64 differs from the 127 expected of imported notes, so a velocity carried over
// from the file would show up.
juce::MidiMessage noteOn (int channel, int number) { return juce::MidiMessage::noteOn (channel, number, static_cast<juce::uint8> (64)); }
juce::MidiMessage noteOff (int channel, int number) { return juce::MidiMessage::noteOff (channel, number); }
// Sounds no note; the tests use it to place an event at a chosen tick, mostly to set where a track
// ends.
juce::MidiMessage controller (int value) { return juce::MidiMessage::controllerEvent (1, 7, value); }

/** Hands out bytes of another stream and counts them. */
class CountingStream : public juce::InputStream
{
public:
    // Keeps only a reference, so the wrapped stream must outlive this one.
    CountingStream (juce::InputStream& s, bool hideLength) : source (s), lengthHidden (hideLength) {}

    // A stream reports -1 when it can't tell its length, which forces the reader to find out by
    // reading.
    juce::int64 getTotalLength() override { return lengthHidden ? -1 : source.getTotalLength(); }
    bool isExhausted() override { return source.isExhausted(); }
    juce::int64 getPosition() override { return source.getPosition(); }
    bool setPosition (juce::int64 position) override { return source.setPosition (position); }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        const auto n = source.read (destBuffer, maxBytesToRead);
        // A failed read may return a negative number, which must not lower the count.
        bytesRead += std::max (0, n);
        return n;
    }

    juce::int64 bytesRead = 0;

private:
    juce::InputStream& source;
    bool lengthHidden;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and a
// model holding one user note. That note makes both outcomes visible: a refusal keeps it, an
// accepted file replaces it, even with nothing.
class MidiFileImportTest : public ::testing::Test
{
protected:
    MidiFileImportTest() { model.setUserNotes ({ { 2.0, 1.0, 99, 127 } }); }

    // The returned File is a path, not a snapshot: a later call with the same name replaces the
    // contents behind it.
    juce::File fileWith (const juce::MemoryBlock& bytes, const juce::String& name = "drop.mid")
    {
        auto file = folder.getChildFile (name);
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    }

    juce::File fileWith (const juce::String& text, const juce::String& name)
    {
        return fileWith (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), name);
    }

    /** A valid file of exactly the given size: one track holding a text event. */
    juce::MemoryBlock midiFileOfSize (size_t bytes)
    {
        // The empty text already pays for one length byte, so only the extra ones have to be taken
        // off below. For 200 bytes more than the empty file, 200 reaches the limit of 128 and
        // becomes 199: 199 characters plus one extra length byte make 200. The requested size must
        // not be below the empty file's, as the subtraction is unsigned.
        const auto emptyFileSize = midiFileBytes ({ { { 0.0, juce::MidiMessage::textMetaEvent (1, "") } } }, 480).getSize();
        auto textLength = bytes - emptyFileSize;

        // The text's length is a variable-length number that grows with it.
        for (auto limit = 128u; textLength >= limit; limit <<= 7)
            --textLength;

        // One ASCII character is one byte, so the character count equals the byte count.
        const juce::String text = juce::String::repeatedString ("x", static_cast<int> (textLength));
        return midiFileBytes ({ { { 0.0, juce::MidiMessage::textMetaEvent (1, text) } } }, 480);
    }

    // Declared before folder, which is initialised from it; members are initialised in the order
    // of declaration.
    const ScopedTemporaryFolder temporary;
    const juce::File folder { temporary.getFolder() };
    MelodyModel model;
};

// Ticks in the tracks divided by ticksPerQuarter give the beats in expected, whose order matters
// as well.
struct ReadCase
{
    std::string name;
    std::vector<TrackEvents> tracks;
    int ticksPerQuarter;
    std::vector<NoteTuple> expected;
};

TEST_F (MidiFileImportTest, FileReplacesUserNotesWithItsNotesInBeats)
{
    // A slot number kept in 32 bits would wrap to 0 here and collide with the note at the start.
    // The two controllers in that case split the gap, because a delta time holds at most 2^28 - 1
    // ticks.
    constexpr double farTick = 536870912.0; // 2^29 beats at one tick a beat: slot 2^32

    // clang-format off
    const std::vector<ReadCase> cases {
        { "480 ticks a beat, velocity ignored", { noteEvents (60, 480, 960, 30) }, 480, { { 1.0, 1.0, 60, 127 } } },
        { "96 ticks a beat", { noteEvents (60, 96, 192) }, 96, { { 1.0, 1.0, 60, 127 } } },
        { "unended note cut at the track's last event",
          { { { 0, noteOn (1, 60) }, { 960, controller (1) } } }, 480, { { 0.0, 2.0, 60, 127 } } },
        { "unended note with nothing after it",
          { { { 480, noteOn (1, 60) } } }, 480, { { 1.0, 9999.0, 60, 127 } } },
        { "unended notes by ascending number after the ended ones",
          { { { 0, noteOn (1, 64) }, { 0, noteOn (1, 61) }, { 0, noteOn (1, 50) }, { 240, noteOff (1, 50) }, { 480, controller (1) } } }, 480,
          { { 0.0, 0.5, 50, 127 }, { 0.0, 1.0, 61, 127 }, { 0.0, 1.0, 64, 127 } } },
        { "same pitch class and slot: the note ended first wins",
          { joined ({ noteEvents (36, 0, 480), noteEvents (60, 0, 240) }) }, 480, { { 0.0, 0.5, 60, 127 } } },
        { "neighbouring pitch classes in one slot",
          { joined ({ noteEvents (36, 0, 480), noteEvents (37, 0, 480) }) }, 480, { { 0.0, 1.0, 36, 127 }, { 0.0, 1.0, 37, 127 } } },
        { "beats 0 and 0.1 lie in slots 0 and 1",
          { joined ({ noteEvents (36, 0, 24), noteEvents (36, 48, 96) }) }, 480, { { 0.0, 0.05, 36, 127 }, { 0.1, 0.1, 36, 127 } } },
        { "beats 0 and 0.05 share slot 0",
          { joined ({ noteEvents (36, 0, 12), noteEvents (36, 24, 36) }) }, 480, { { 0.0, 0.025, 36, 127 } } },
        { "note-on and note-off on one tick are read off first",
          { { { 480, noteOn (1, 60) }, { 480, noteOff (1, 60) }, { 1920, controller (1) } } }, 480, { { 1.0, 3.0, 60, 127 } } },
        { "a repeat on the same channel ends the note",
          { { { 0, noteOn (1, 60) }, { 480, noteOn (1, 60) }, { 960, noteOff (1, 60) } } }, 480,
          { { 0.0, 1.0, 60, 127 }, { 1.0, 1.0, 60, 127 } } },
        { "a repeat on another channel takes over the number",
          { { { 0, noteOn (1, 60) }, { 480, noteOn (2, 60) }, { 960, noteOff (1, 60) }, { 1440, noteOff (2, 60) } } }, 480,
          { { 1.0, 1.0, 60, 127 } } },
        { "slots are shared across tracks", { noteEvents (60, 0, 480), noteEvents (48, 0, 240) }, 480, { { 0.0, 1.0, 60, 127 } } },
        { "a repeat on the same tick ends a note of no length, which takes no slot",
          { { { 0, noteOn (1, 60) }, { 0, noteOn (1, 60) }, { 480, noteOff (1, 60) } } }, 480, { { 0.0, 1.0, 60, 127 } } },
        { "SMPTE timing leaves no notes", { noteEvents (60, 0, 40) }, 0, {} },
        { "file without notes leaves none", { { { 0, controller (1) } } }, 480, {} },
        { "slots far apart stay apart",
          { joined ({ noteEvents (60, 0, 1), { { 2.0e8, controller (1) }, { 4.0e8, controller (2) } }, noteEvents (60, farTick, farTick + 1) }) }, 1,
          { { 0.0, 1.0, 60, 127 }, { farTick, 1.0, 60, 127 } } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Put back for each case, so that the cases expecting no notes prove that the import
        // clears the old ones.
        model.setUserNotes ({ { 2.0, 1.0, 99, 127 } });

        // True means that the file was read, not that it held notes: the SMPTE and controller-only
        // cases return true as well.
        EXPECT_TRUE (MidiFileImport::loadUserNotesFromMidi (fileWith (midiFileBytes (c.tracks, c.ticksPerQuarter)), model));
        EXPECT_EQ (userNotesOf (model), c.expected);
    }
}

TEST_F (MidiFileImportTest, RefusedFilesLeaveUserNotesAsTheyWere)
{
    auto trailing = midiFileBytes ({ noteEvents (60, 0, 480) }, 480);
    trailing.append ("\0\0\0", 3);
    auto cut = midiFileBytes ({ noteEvents (60, 0, 480), noteEvents (62, 0, 480) }, 480);
    cut.setSize (cut.getSize() - 10);

    // Exists on disk with no bytes, unlike missing.mid, which is only a path.
    const auto emptyFile = folder.getChildFile ("empty.mid");
    emptyFile.create();

    const std::vector<std::pair<std::string, juce::File>> cases {
        { "bytes after the last track", fileWith (trailing) },
        { "cut short", fileWith (cut) },
        { "text", fileWith ("MIDI is not here", "notes.txt") },
        { "empty", emptyFile },
        { "one byte over the size cap", fileWith (midiFileOfSize (static_cast<size_t> (MidiFileImport::maxFileBytes + 1))) },
        { "missing", folder.getChildFile ("missing.mid") },
        { "a folder", folder },
    };

    for (const auto& [name, file] : cases)
    {
        SCOPED_TRACE (name);

        EXPECT_FALSE (MidiFileImport::loadUserNotesFromMidi (file, model));
        // The old note is not restored between cases, so a case that changed it would also fail
        // the ones after it.
        EXPECT_EQ (userNotesOf (model), std::vector<NoteTuple> { oldUserNote });
    }
}

TEST_F (MidiFileImportTest, FilesUpToTheSizeCapAreRead)
{
    const auto atCap = midiFileOfSize (static_cast<size_t> (MidiFileImport::maxFileBytes));
    // Checks the helper first: a file a few bytes short would pass without testing the limit
    // itself.
    ASSERT_EQ (static_cast<juce::int64> (atCap.getSize()), MidiFileImport::maxFileBytes);

    EXPECT_TRUE (MidiFileImport::loadUserNotesFromMidi (fileWith (atCap), model));
    // The file holds only a text event, so reading it replaces the fixture's note with nothing.
    EXPECT_EQ (model.getNumUserNotes(), 0);

    const auto hostile = ombrelune_test::hostileMidiFile (static_cast<size_t> (MidiFileImport::maxFileBytes));
    // The generated file may be smaller than the cap but not larger, or it would be refused for
    // its size and its contents would never be parsed.
    ASSERT_LE (static_cast<juce::int64> (hostile.getSize()), MidiFileImport::maxFileBytes);

    EXPECT_TRUE (MidiFileImport::loadUserNotesFromMidi (fileWith (hostile), model));
    EXPECT_EQ (model.getNumUserNotes(), 12); // every note starts in slot 0: one a pitch class

    const auto manyTracks = ombrelune_test::manyTracksMidiFile (static_cast<size_t> (MidiFileImport::maxFileBytes));
    ASSERT_LE (static_cast<juce::int64> (manyTracks.getSize()), MidiFileImport::maxFileBytes);

    EXPECT_TRUE (MidiFileImport::loadUserNotesFromMidi (fileWith (manyTracks), model));
    EXPECT_EQ (model.getNumUserNotes(), 1); // the same note in every track shares one slot
}

TEST_F (MidiFileImportTest, LargeOrForeignStreamsAreRefusedBeforeTheyAreRead)
{
    const auto big = fileWith ("MThd", "big.mid");
    // Growing the file fills it with zeros after the four header letters, so a check of the first
    // bytes alone would let it through.
    std::filesystem::resize_file (big.getFullPathName().toStdString(), 50u * 1024 * 1024);
    const auto text = fileWith ("MTrk and nothing else", "text.mid");

    struct StreamCase
    {
        std::string name;
        juce::File file;
        bool hideLength;
        juce::int64 maxBytesRead;
    };

    // With a known length, the size alone decides and no byte may be read. With a hidden length,
    // one byte beyond the cap is enough to know that the stream is too long. The small text fits
    // the cap, so its first four bytes, MTrk instead of MThd, must settle it.
    const std::vector<StreamCase> cases {
        { "50 MB, MIDI only by its first bytes", big, false, 0 },
        { "the same behind a stream of unknown length", big, true, MidiFileImport::maxFileBytes + 1 },
        { "small, not MIDI", text, false, 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::FileInputStream file (c.file);
        CountingStream counted (file, c.hideLength);

        // An empty optional means refused, as opposed to an empty list, which is a valid file
        // without notes.
        EXPECT_FALSE (MidiFileImport::readUserNotes (counted).has_value());
        EXPECT_LE (counted.bytesRead, c.maxBytesRead);
    }

    EXPECT_FALSE (MidiFileImport::loadUserNotesFromMidi (big, model));
    EXPECT_EQ (userNotesOf (model), std::vector<NoteTuple> { oldUserNote });
}

TEST_F (MidiFileImportTest, DropReadsFilesInTurnUntilUserNotesExist)
{
    // The files have different names because all four must exist side by side while the cases run.
    const auto text = fileWith ("not MIDI", "a.txt").getFullPathName();
    const auto noNotes = fileWith (midiFileBytes ({ { { 0, controller (1) } } }, 480), "b.mid").getFullPathName();
    const auto first = fileWith (midiFileBytes ({ noteEvents (60, 0, 480) }, 480), "c.mid").getFullPathName();
    const auto second = fileWith (midiFileBytes ({ noteEvents (62, 0, 480) }, 480), "d.mid").getFullPathName();

    const std::vector<NoteTuple> fromFirst { { 0.0, 1.0, 60, 127 } };

    struct DropCase
    {
        std::string name;
        bool userNotesBefore;
        juce::StringArray files;
        std::vector<NoteTuple> expected;
    };

    // After each file the drop goes on only while the model has no user notes. A refused file
    // leaves the notes alone, so old ones end the drop at once and c.mid is not reached. A valid
    // file without notes clears them, so the next file gets its turn.
    const std::vector<DropCase> cases {
        { "a refused file, then MIDI", false, { text, first }, fromFirst },
        { "with notes there, a refused first file ends the drop", true, { text, first }, { oldUserNote } },
        { "a file without notes, then one with", true, { noNotes, first }, fromFirst },
        { "the first file with notes wins", false, { first, second }, fromFirst },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        model.setUserNotes (c.userNotesBefore ? std::vector<Note> { { 2.0, 1.0, 99, 127 } } : std::vector<Note> {});

        MidiFileImport::filesDropped (c.files, model);
        EXPECT_EQ (userNotesOf (model), c.expected);
    }
}

TEST_F (MidiFileImportTest, KeepsTheFirstNotesUpToTheUserInputCap)
{
    TrackEvents events;

    // A step of 60 ticks is 0.125 beats, so note i starts in slot i and none is lost to a shared
    // slot; only the cap can drop the last 100.
    for (int i = 0; i < MelodyModel::maxUserNotes + 100; ++i)
    {
        const auto part = noteEvents (60, i * 60.0, i * 60.0 + 30.0); // one slot each
        events.insert (events.end(), part.begin(), part.end());
    }

    ASSERT_TRUE (MidiFileImport::loadUserNotesFromMidi (fileWith (midiFileBytes ({ events }, 480)), model));

    const auto notes = userNotesOf (model);
    ASSERT_EQ (notes.size(), static_cast<size_t> (MelodyModel::maxUserNotes));
    // Index maxUserNotes - 1 is the last one kept. Multiples of 0.125 are exact in a double, so
    // plain equality works.
    EXPECT_EQ (notes.back(), NoteTuple (0.125 * (MelodyModel::maxUserNotes - 1), 0.0625, 60, 127));
}

//==============================================================================
/** The reading as it stands with the framework's own pairing of note-ons and
    note-offs (which the import does not use, since it is quadratic). */
std::vector<NoteTuple> referenceReading (const juce::MemoryBlock& bytes)
{
    // The stream doesn't copy the bytes, so the block must stay alive while it is read.
    juce::MemoryInputStream stream (bytes, false);
    juce::MidiFile file;

    // A time format of zero or below means SMPTE timing, which has no beats and therefore gives no
    // notes.
    if (! file.readFrom (stream) || file.getTimeFormat() <= 0)
        return {};

    const double ticks = file.getTimeFormat();
    // Lives outside the track loop, so that tracks compete for the same slots.
    std::set<std::pair<int, long long>> keys;
    std::vector<NoteTuple> notes;

    const auto take = [&] (int number, double start, double length)
    {
        // The length is tested before the insert, so a note of no length doesn't occupy a slot
        // that a later note could use.
        if (length > 0 && keys.insert ({ number % 12, std::llround (start * 8) }).second)
            notes.emplace_back (start, length, number, 127);
    };

    for (int i = 0; i < file.getNumTracks(); ++i)
    {
        // Begins empty for each track and is keyed by number alone, so a note-off ends the note
        // whatever its channel. The map's order also yields the unended notes by ascending number.
        std::map<int, double> sounding;
        double end = 0;

        for (const auto* event : *file.getTrack (i))
        {
            const auto& m = event->message;
            const auto t = m.getTimeStamp() / ticks;

            // Overwriting the start is right only for a repeat on another channel. For one on the
            // same channel, readFrom has by default already inserted a note-off before it, which
            // closes the earlier note. A note-on with velocity 0 goes to the other branch, since
            // JUCE counts it as a note-off.
            if (m.isNoteOn())
                sounding[m.getNoteNumber()] = t;
            else if (m.isNoteOff() && sounding.count (m.getNoteNumber()) > 0)
            {
                take (m.getNoteNumber(), sounding[m.getNoteNumber()], t - sounding[m.getNoteNumber()]);
                sounding.erase (m.getNoteNumber());
            }

            // Takes in every event, not just notes, so a controller after the last note lengthens
            // the unended ones.
            end = std::max (end, t);
        }

        // These come after all the ended notes of the track, so an ended note wins a shared slot.
        // A note that starts on the last event would have length 0 and gets 9999 beats instead.
        for (const auto& [number, start] : sounding)
            take (number, start, end - start > 0 ? end - start : 9999.0);
    }

    return notes;
}

TEST_F (MidiFileImportTest, PairsNotesAsTheFrameworkWould)
{
    // The fixed seed repeats the same files on every run, so the index in a failure message leads
    // back to the same file.
    std::mt19937 random (12);
    // Both ends are included, so pick (0, 4) can return all five indices of kinds.
    const auto pick = [&random] (int from, int to)
    { return std::uniform_int_distribution<int> (from, to) (random); };

    for (int fileIndex = 0; fileIndex < 300; ++fileIndex)
    {
        std::vector<TrackEvents> tracks (static_cast<size_t> (pick (1, 3)));

        for (auto& events : tracks)
        {
            double tick = 0;

            // Runs as many times as the number picked; 0 leaves the track without events, which
            // the import must accept too.
            for (int i = pick (0, 40); --i >= 0;)
            {
                // Steps of 0, 60 or 120 ticks put many events on one tick and move by whole slots,
                // as 60 ticks at 480 a beat are an eighth of a beat.
                tick += pick (0, 2) * 60;
                const auto channel = pick (1, 3);
                // Five neighbouring numbers on three channels make repeats and stray note-offs
                // frequent. Their pitch classes all differ, so slots are contested only between
                // notes of the same number.
                const auto number = pick (58, 62);

                // Note-ons twice as often as each other kind, so that notes repeat.
                const std::vector<juce::MidiMessage> kinds { noteOn (channel, number),
                                                             noteOn (channel, number),
                                                             noteOff (channel, number),
                                                             juce::MidiMessage::noteOn (channel, number, static_cast<juce::uint8> (0)),
                                                             juce::MidiMessage::controllerEvent (channel, number, 1) };
                // The range must follow the size of kinds when an entry is added or removed.
                events.push_back ({ tick, kinds[static_cast<size_t> (pick (0, 4))] });
            }
        }

        const auto bytes = midiFileBytes (tracks, 480);
        juce::MemoryInputStream stream (bytes, false);
        const auto notes = MidiFileImport::readUserNotes (stream);

        ASSERT_TRUE (notes.has_value());
        // Order counts here as well as content, because it decides which note wins a slot. The
        // reference has no cap on the number of notes, so files must stay small: at most 3 tracks
        // of 40 events.
        ASSERT_EQ (tuplesOf (*notes), referenceReading (bytes)) << "file " << fileIndex;
    }
}
} // namespace
