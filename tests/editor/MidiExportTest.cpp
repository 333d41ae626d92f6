// The bytes of the MIDI file that the drag button hands to the host.

#include "editor/MidiExport.h"
#include "model/MelodyModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
/** The bytes from..to (exclusive) of a block as upper-case hex, space-separated. */
std::string hexOf (const juce::MemoryBlock& data, size_t from, size_t to)
{
    juce::StringArray bytes;

    // The cast to uint8 comes before the one to int because a plain char can be signed: 0x90 would
    // otherwise widen to a negative int and print as FFFFFF90 instead of 90.
    for (auto i = from; i < to; ++i)
        bytes.add (juce::String::toHexString (static_cast<int> (static_cast<juce::uint8> (data[i]))).paddedLeft ('0', 2).toUpperCase());

    return bytes.joinIntoString (" ").toStdString();
}

// Header (14), track header (8), then the tempo event's three data bytes.
constexpr size_t tempoBytes = 14 + 8 + 4;
// ... then the track name "t" (5 bytes) before the notes; the end of track (4) closes the file.
constexpr size_t firstNoteByte = 14 + 8 + 7 + 5;
// An export without notes puts the first note byte and the end of track at the same offset, so
// hexOf gets an empty range and returns "".
constexpr size_t endOfTrackBytes = 4;

// The name passed here must stay one character long, since firstNoteByte counts a five-byte name
// event; a longer name would shift every note byte.
std::string noteBytesOf (MelodyModel& model)
{
    const auto data = MidiExport::createFileData (model, "t");
    return hexOf (data, firstNoteByte, data.getSize() - endOfTrackBytes);
}

TEST (MidiExport, TempoEventHoldsMicrosecondsPerBeatWithinItsRange)
{
    struct TempoCase
    {
        double bpm;
        std::string bytes;
    };

    // The value is 60000000 / bpm with the fraction dropped: 140 gives 428571.4, stored as 06 8A
    // 1B. Three bytes end at 16777215, so 3.0 is held at FF FF FF, and results below 1 are raised
    // to 1. Zero, negative and NaN tempos give the bytes of 120 bpm.
    const std::vector<TempoCase> cases {
        { 120.0, "07 A1 20" },
        { 140.0, "06 8A 1B" }, // 428571
        { 0.0, "07 A1 20" },
        { -5.0, "07 A1 20" },
        { std::numeric_limits<double>::quiet_NaN(), "07 A1 20" },
        { 3.6, "FE 50 2A" }, // 16666666, just fits
        { 3.0, "FF FF FF" }, // 20000000 would not
        { 1.0e9, "00 00 01" }, // 0 would be no tempo
        { std::numeric_limits<double>::infinity(), "00 00 01" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bpm);
        MelodyModel model;
        model.bpm = c.bpm;

        EXPECT_EQ (hexOf (MidiExport::createFileData (model, "t"), tempoBytes, tempoBytes + 3), c.bytes);
    }
}

// Each expected string is a run of events: delta time, status, pitch, velocity. One beat is 480
// ticks, written as 83 60 (3 * 128 + 96), and half a beat is 81 70. A status byte equal to the
// previous one is left out, which is why 2A 64 can follow a delta directly. Times are rounded, not
// cut: 0.9995 beats is 479.76 ticks and lands on 480, as does 1.0005.
TEST (MidiExport, NotesBecomeEventsAtTheirSoundingPitch)
{
    struct NoteCase
    {
        std::string name;
        int key;
        std::vector<Note> table;
        std::string bytes;
    };

    // clang-format off
    const std::vector<NoteCase> cases {
        { "pitch clamped high", 11, { { 0.0, 1.0, 120, 100 } }, "00 90 7F 64 83 60 80 7F 00" },
        { "pitch clamped low", 5, { { 0.0, 1.0, -20, 100 } }, "00 90 00 64 83 60 80 00 00" },
        { "velocity 0 sounds at 1, above 127 at 127", 0, { { 0.0, 1.0, 40, 0 }, { 1.0, 1.0, 41, 200 } },
          "00 90 28 01 83 60 80 28 00 00 90 29 7F 83 60 80 29 00" },
        { "no length, no note", 0, { { 0.0, 0.0, 40, 100 }, { 0.0, -1.0, 41, 100 } }, "" },
        { "a start of 0.048 ticks is tick 0", 0, { { 0.0001, 1.0, 40, 100 } }, "00 90 28 64 83 60 80 28 00" },
        { "other pitches at one tick: table order, off first", 0, { { 0.0, 1.0, 40, 100 }, { 1.0, 1.0, 42, 100 } },
          "00 90 28 64 83 60 80 28 00 00 90 2A 64 83 60 80 2A 00" },
        { "other pitches at one tick: table order, on first", 0, { { 1.0, 1.0, 42, 100 }, { 0.0, 1.0, 40, 100 } },
          "00 90 28 64 83 60 2A 64 00 80 28 00 83 60 2A 00" },
        { "same pitch at one tick: the off first, whatever the table order", 0, { { 1.0, 1.0, 40, 100 }, { 0.0, 1.0, 40, 100 } },
          "00 90 28 64 83 60 80 28 00 00 90 28 64 83 60 80 28 00" },
        { "same pitch, ticks apart only before rounding", 0, { { 0.0, 1.0005, 40, 100 }, { 0.9995, 1.0, 40, 100 } },
          "00 90 28 64 83 60 80 28 00 00 90 28 64 83 60 80 28 00" },
        { "a note too short for a tick keeps its on before its off", 0, { { 0.5, 0.0001, 40, 100 }, { 0.5, 1.0, 40, 100 } },
          "81 70 90 28 64 00 80 28 00 00 90 28 64 83 60 80 28 00" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MelodyModel model;
        model.scaleTransposition = c.key;

        // Notes go in unsorted, in table order, because several cases depend on that order for
        // events on the same tick.
        for (const auto& note : c.table)
            model.notes[static_cast<size_t> (model.numNotes++)] = note;

        EXPECT_EQ (noteBytesOf (model), c.bytes);
    }
}
} // namespace
