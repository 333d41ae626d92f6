#include "editor/MidiExport.h"

#include "model/MelodyModel.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr double defaultBpm = 120.0;
constexpr double microsecondsPerMinute = 60000000.0;
constexpr int largestTempo = 0xffffff;
constexpr int midiChannel = 1;
constexpr mode_t ownerOnly = 0700;

/** One event of the track, with the note it belongs to (-1 for meta events). */
struct TrackEvent
{
    juce::MidiMessage message;
    int noteIndex;
};

/** The note-ons and note-offs of the table's notes in table order, at their
    times in ticks (fractional). */
std::vector<TrackEvent> noteEvents (MelodyModel& model)
{
    std::vector<TrackEvent> events;

    for (int i = 0; i < model.numNotes; ++i)
    {
        const auto& note = model.notes[static_cast<size_t> (i)];

        if (note.len <= 0.0)
            continue;

        const auto pitch = MelodyModel::soundingPitch (note.number, model.scaleTransposition);
        const auto velocity = static_cast<juce::uint8> (juce::jlimit (1, 127, static_cast<int> (note.velocity)));
        const auto start = note.pos * MidiExport::ticksPerBeat;
        const auto end = (note.pos + note.len) * MidiExport::ticksPerBeat;

        events.push_back ({ juce::MidiMessage::noteOn (midiChannel, pitch, velocity).withTimeStamp (start), i });
        events.push_back ({ juce::MidiMessage::noteOff (midiChannel, pitch).withTimeStamp (end), i });
    }

    return events;
}

int tickOf (const TrackEvent& event)
{
    // As the file writer rounds.
    return juce::roundToInt (event.message.getTimeStamp());
}

/** At one tick a receiver would end a note that has just started when the
    note-off of the note before it, of the same pitch, came after its note-on: so
    a note-off moves before the other notes' note-ons of its pitch at its tick,
    though never before its own note-on. Everything else keeps its order. */
void putNoteOffsFirstAtEachTick (std::vector<TrackEvent>& events)
{
    for (size_t i = 0; i < events.size(); ++i)
    {
        const auto& off = events[i].message;

        if (! off.isNoteOff())
            continue;

        auto target = i;

        for (auto j = i; j-- > 0 && tickOf (events[j]) == tickOf (events[i]);)
        {
            if (! events[j].message.isNoteOn() || events[j].message.getNoteNumber() != off.getNoteNumber())
                continue;

            if (events[j].noteIndex == events[i].noteIndex)
                break;

            target = j;
        }

        std::rotate (events.begin() + static_cast<std::ptrdiff_t> (target),
                     events.begin() + static_cast<std::ptrdiff_t> (i),
                     events.begin() + static_cast<std::ptrdiff_t> (i + 1));
    }
}

juce::MidiMessageSequence trackOf (MelodyModel& model, const juce::String& trackName)
{
    constexpr int trackNameType = 3;
    std::vector<TrackEvent> events { { juce::MidiMessage::tempoMetaEvent (MidiExport::microsecondsPerBeat (model.getBpm())), -1 },
                                     { juce::MidiMessage::textMetaEvent (trackNameType, trackName), -1 } };
    const auto notes = noteEvents (model);
    events.insert (events.end(), notes.begin(), notes.end());

    // By time, equal times in the order they were made.
    std::stable_sort (events.begin(), events.end(), [] (const TrackEvent& a, const TrackEvent& b)
                      { return a.message.getTimeStamp() < b.message.getTimeStamp(); });
    putNoteOffsFirstAtEachTick (events);

    // Whole ticks from here, so that the sequence keeps the order just made.
    juce::MidiMessageSequence sequence;

    for (const auto& event : events)
        sequence.addEvent (event.message.withTimeStamp (tickOf (event)));

    return sequence;
}

/** Writes every byte or reports failure (a full disk, a file-size limit). */
bool writeAll (int fd, const juce::MemoryBlock& data)
{
    auto* bytes = static_cast<const char*> (data.getData());
    auto remaining = data.getSize();

    while (remaining > 0)
    {
        const auto written = ::write (fd, bytes, remaining);

        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            return false;

        bytes += written;
        remaining -= static_cast<size_t> (written);
    }

    return true;
}

/** The data goes into a new file beside the target, which is then renamed over
    it: the rename replaces whatever has the target's name, a link included,
    without writing through it, and a reader never sees a partial file. */
bool replaceWithData (const juce::File& target, const juce::MemoryBlock& data)
{
    auto pattern = (target.getFullPathName() + ".XXXXXX").toStdString();
    const auto fd = ::mkstemp (pattern.data());

    if (fd < 0)
        return false;

    const auto written = writeAll (fd, data);
    const auto closed = ::close (fd) == 0;

    if (written && closed && ::rename (pattern.c_str(), target.getFullPathName().toRawUTF8()) == 0)
        return true;

    ::unlink (pattern.c_str());
    return false;
}
} // namespace

int MidiExport::microsecondsPerBeat (double bpm)
{
    if (! (bpm > 0.0))
        bpm = defaultBpm;

    // Under about 3.6 beats a minute the time no longer fits 24 bits; at
    // absurdly fast tempi it would reach 0, which is no tempo.
    const auto t = std::floor (microsecondsPerMinute / bpm);
    return static_cast<int> (juce::jlimit (1.0, static_cast<double> (largestTempo), t));
}

juce::MemoryBlock MidiExport::createFileData (MelodyModel& model, const juce::String& trackName)
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerBeat);
    file.addTrack (trackOf (model, trackName));

    juce::MemoryOutputStream out;
    file.writeTo (out, 1);
    return out.getMemoryBlock();
}

juce::String MidiExport::fileBaseNameFor (juce::Time time)
{
    return time.formatted ("Ombrelune %Y-%m-%d %H-%M-%S");
}

juce::File MidiExport::exportFolder()
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("Ombrelune-" + juce::String (static_cast<juce::uint64> (::geteuid())));
    const auto* path = folder.getFullPathName().toRawUTF8();

    if (::mkdir (path, ownerOnly) != 0 && errno != EEXIST)
        return {};

    struct stat info
    {
    };

    // lstat: a link is not a folder, wherever it points.
    if (::lstat (path, &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::geteuid())
        return {};

    if ((info.st_mode & 0777) != ownerOnly && ::chmod (path, ownerOnly) != 0)
        return {};

    return folder;
}

juce::File MidiExport::writeFile (MelodyModel& model, juce::Time time)
{
    const auto folder = exportFolder();

    if (folder == juce::File())
        return {};

    const auto name = fileBaseNameFor (time);
    const auto file = folder.getChildFile (name + ".mid");

    if (! replaceWithData (file, createFileData (model, name)))
        return {};

    return file;
}
