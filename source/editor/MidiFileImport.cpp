#include "editor/MidiFileImport.h"

#include "model/MelodyModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr double unfinishedNoteLength = 9999.0;
constexpr double slotsPerBeat = 8.0;
constexpr std::uint8_t userNoteVelocity = 127;

/** Note numbers are data bytes as the file holds them; a damaged file can set
    their top bit. */
constexpr size_t numNoteNumbers = 256;
constexpr size_t numChannels = 16;

/** The notes of one track that have started and not yet ended, by number. */
struct SoundingNotes
{
    std::array<double, numNoteNumbers> starts {};
    std::bitset<numNoteNumbers> sounding;
    /** Per channel: the last note event of that number was a note-on. */
    std::array<std::bitset<numNoteNumbers>, numChannels> onInChannel;
};

bool startsAsMidiFile (juce::InputStream& stream, juce::MemoryBlock& data)
{
    char magic[4] {};

    if (stream.read (magic, sizeof (magic)) != static_cast<int> (sizeof (magic)))
        return false;

    if (std::memcmp (magic, "MThd", sizeof (magic)) != 0)
        return false;

    data.append (magic, sizeof (magic));
    return true;
}
} // namespace

bool MidiFileImport::isInterestedInFileDrag (const juce::StringArray&)
{
    return true;
}

void MidiFileImport::filesDropped (const juce::StringArray& files, MelodyModel& model)
{
    for (const auto& path : files)
    {
        loadUserNotesFromMidi (juce::File (path), model);

        if (model.getNumUserNotes() > 0)
            break;
    }
}

bool MidiFileImport::loadUserNotesFromMidi (const juce::File& file, MelodyModel& model)
{
    if (file.getSize() > maxFileBytes)
        return false;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return false;

    auto newNotes = readUserNotes (stream);

    if (! newNotes.has_value())
        return false;

    model.setUserNotes (std::move (*newNotes));
    return true;
}

std::optional<std::vector<Note>> MidiFileImport::readUserNotes (juce::InputStream& stream)
{
    if (stream.getTotalLength() > maxFileBytes)
        return std::nullopt;

    juce::MemoryBlock data;

    if (! startsAsMidiFile (stream, data))
        return std::nullopt;

    // One byte more than allowed tells a stream that hid its length.
    stream.readIntoMemoryBlock (data, static_cast<ssize_t> (maxFileBytes + 1 - static_cast<juce::int64> (data.getSize())));

    if (static_cast<juce::int64> (data.getSize()) > maxFileBytes)
        return std::nullopt;

    // The framework's pairing of note-ons with note-offs scans ahead from every
    // note-on, quadratic in the events of a track; readTrack pairs them itself.
    juce::MidiFile file;
    juce::MemoryInputStream source (data, false);

    if (! file.readFrom (source, false))
        return std::nullopt;

    MidiFileImport import;
    import.readFile (file);
    return std::move (import.notes);
}

void MidiFileImport::readFile (const juce::MidiFile& file)
{
    const auto ticksPerBeat = file.getTimeFormat();

    // A negative format is SMPTE frames: the file has no beats.
    if (ticksPerBeat <= 0)
        return;

    for (int i = 0; i < file.getNumTracks(); ++i)
        readTrack (*file.getTrack (i), static_cast<double> (ticksPerBeat));
}

void MidiFileImport::readTrack (const juce::MidiMessageSequence& track, double ticksPerBeat)
{
    SoundingNotes state;
    double trackEnd = 0.0;

    const auto noteEnded = [this, &state] (size_t number, double t)
    {
        if (state.sounding[number])
        {
            addUserNote (static_cast<int> (number), state.starts[number], t - state.starts[number]);
            state.sounding[number] = false;
        }
    };

    for (const auto* event : track)
    {
        const auto& message = event->message;
        const auto t = message.getTimeStamp() / ticksPerBeat;

        if (message.isNoteOn() || message.isNoteOff())
        {
            const auto number = static_cast<size_t> (message.getNoteNumber());
            auto& onInChannel = state.onInChannel[static_cast<size_t> (message.getChannel() - 1)];

            if (message.isNoteOn())
            {
                // The framework ends a note repeated on its channel with a
                // note-off of its own, at the time of the repeat.
                if (onInChannel[number])
                    noteEnded (number, t);

                onInChannel[number] = true;
                state.starts[number] = t;
                state.sounding[number] = true;
            }
            else
            {
                onInChannel[number] = false;
                noteEnded (number, t);
            }
        }

        trackEnd = std::max (trackEnd, t);
    }

    for (size_t number = 0; number < numNoteNumbers; ++number)
    {
        if (state.sounding[number])
        {
            const auto length = trackEnd - state.starts[number];
            addUserNote (static_cast<int> (number), state.starts[number], length > 0.0 ? length : unfinishedNoteLength);
        }
    }
}

void MidiFileImport::addUserNote (int number, double start, double length)
{
    if (length <= 0.0 || notes.size() >= static_cast<size_t> (MelodyModel::maxUserNotes))
        return;

    if (! takenKeys.insert (keyOf (number, start)).second)
        return;

    notes.push_back ({ start, length, number, userNoteVelocity });
}

MidiFileImport::NoteKey MidiFileImport::keyOf (int number, double start)
{
    // Starts are never negative; far beyond any file that fits the size cap
    // every start shares one slot, which keeps the conversion defined.
    constexpr double lastSlot = 4.0e18;
    const auto slot = std::min (std::round (start * slotsPerBeat), lastSlot);

    return { number % 12, static_cast<std::int64_t> (slot) };
}
