/*
 * Turns the plugin's settings tree and bass line into the blob a host stores, and back. On
 * writing, the model's line is first copied into a StoredBassLine under the model's lock, and the
 * copy is then formatted as XML next to the settings. On reading, the blob's header is checked
 * before its text is parsed; the settings and the bass line are then taken from the resulting
 * document separately, so either may be missing without losing the other. The same StoredBassLine
 * carries the line in both directions, with empty optionals standing for attributes the document
 * lacks.
 */
#include "processor/PluginStateCodec.h"

#include "model/NumberText.h"
#include "model/SafeXml.h"
#include "model/StoredNote.h"
#include "model/ValueReading.h"
#include "processor/PropertyNames.h"

#include <algorithm>
#include <cstring>

namespace
{
// These names are the stored format itself: writing and reading share them, and a changed name
// makes the same field in existing projects count as missing.
const juce::Identifier currentMidiBufferType { "CurrentMidiBuffer" };
const juce::Identifier currentNotesType { "CurrentNotes" };
const juce::Identifier userNotesType { "UserNotes" };
const juce::Identifier noteType { "Note" };

const juce::Identifier bpmProperty { "bpm" };
const juce::Identifier barsProperty { "bars" };
const juce::Identifier scaleTranspositionProperty { "scaleTransposition" };
const juce::Identifier modeProperty { "mode" };
const juce::Identifier melodyNameProperty { "melodyName" };
const juce::Identifier idProperty { "id" };
const juce::Identifier octaveOffsetProperty { "octaveOffset" };
const juce::Identifier noteNumberProperty { "noteNumber" };

// "VC2!" read as a little-endian number, as JUCE's wrapping writes it.
constexpr juce::uint32 xmlBlobMagic = 0x21324356;
// Four bytes of magic number followed by four bytes of text length; the XML text starts right
// after them.
constexpr int headerSize = 8;

void setNumber (juce::XmlElement& element, const juce::Identifier& name, double value)
{
    element.setAttribute (name, NumberText::of (value));
}

void setNumber (juce::XmlElement& element, const juce::Identifier& name, int value)
{
    element.setAttribute (name, NumberText::of (static_cast<juce::int64> (value)));
}

// Writes nothing for an empty optional, so that reading the document back gives an empty optional
// again. The type held picks the setNumber overload.
template <typename Value>
void setIfPresent (juce::XmlElement& element, const juce::Identifier& name, const std::optional<Value>& value)
{
    if (value)
        setNumber (element, name, *value);
}

// Text needs no number formatting. For an optional string, overload resolution prefers this plain
// function to the template above.
void setIfPresent (juce::XmlElement& element, const juce::Identifier& name, const std::optional<juce::String>& value)
{
    if (value)
        element.setAttribute (name, *value);
}

std::unique_ptr<juce::XmlElement> makeNoteElement (const Note& note)
{
    auto element = std::make_unique<juce::XmlElement> (noteType);
    setNumber (*element, StoredNote::pos, note.pos);
    setNumber (*element, StoredNote::len, note.len);
    setNumber (*element, noteNumberProperty, static_cast<int> (note.number));
    setNumber (*element, StoredNote::velocity, static_cast<int> (note.velocity));
    return element;
}

/** Builds from the back: prepending costs nothing, appending walks the whole list. */
std::unique_ptr<juce::XmlElement> makeNoteList (const juce::Identifier& type, const std::vector<Note>& notes)
{
    auto list = std::make_unique<juce::XmlElement> (type);

    // release() hands each element to the list, which deletes its children. Walking the notes
    // backwards while prepending leaves them in their original order: for A, B, C the list grows
    // as C, then B C, then A B C.
    for (auto note = notes.rbegin(); note != notes.rend(); ++note)
        list->prependChildElement (makeNoteElement (*note).release());

    return list;
}

// Tells a missing attribute from an empty one; getStringAttribute alone returns an empty string
// for both.
std::optional<juce::String> textIfPresent (const juce::XmlElement& element, const juce::Identifier& name)
{
    if (! element.hasAttribute (name.toString()))
        return std::nullopt;

    return element.getStringAttribute (name);
}

// The optional's type follows from what the reader returns for a juce::var. Only a missing
// attribute gives none: text that is present goes to the reader, which decides what malformed text
// becomes.
template <typename Read>
auto numberIfPresent (const juce::XmlElement& element, const juce::Identifier& name, Read readNumber) -> std::optional<decltype (readNumber (juce::var()))>
{
    if (const auto text = textIfPresent (element, name))
        return readNumber (*text);

    return std::nullopt;
}

/** Every child element of the first element of that name counts as a note, whatever
    its own name; at most `limit` of them are read. */
std::vector<Note> readNoteList (const juce::XmlElement& bassLine, const juce::Identifier& listName, int limit)
{
    std::vector<Note> notes;

    if (const auto* list = bassLine.getChildByName (listName))
    {
        // The limit also caps the reservation, so a document with a huge list can't claim memory
        // for more than `limit` notes.
        notes.reserve (static_cast<size_t> (juce::jmin (list->getNumChildElements(), limit)));

        for (const auto* child : list->getChildIterator())
        {
            if (notes.size() >= static_cast<size_t> (limit))
                break;

            // Text between the elements is a child too, but holds no attributes to read. It is
            // skipped and doesn't count towards the limit.
            if (! child->isTextElement())
                notes.push_back (StoredNote::read (*child, noteNumberProperty));
        }
    }

    return notes;
}

// Needs four readable bytes. Copying them avoids a misaligned read, since a blob may start at any
// address. The bytes 56 43 32 21 (hex) give 0x21324356 on either byte order.
juce::uint32 readLittleEndian (const char* bytes)
{
    juce::uint32 value = 0;
    std::memcpy (&value, bytes, sizeof (value));
    return juce::ByteOrder::swapIfBigEndian (value);
}
} // namespace

//==============================================================================
void PluginStateCodec::write (const juce::ValueTree& uiState, MelodyModel& model, juce::MemoryBlock& destData)
{
    // An invalid tree gives no XML; returning here leaves destData untouched.
    auto settings = uiState.createXml();

    if (settings == nullptr)
        return;

    juce::XmlElement state (PropertyNames::pluginState);
    state.addChildElement (settings.release());
    state.addChildElement (createBassLine (copyBassLine (model)).release());
    juce::AudioProcessor::copyXmlToBinary (state, destData);
}

PluginStateCodec::StoredBassLine PluginStateCodec::copyBassLine (MelodyModel& model)
{
    StoredBassLine line;
    // Room for a full table is made before the lock is taken, so that copying is all
    // the audio thread may wait for.
    line.notes.reserve (static_cast<size_t> (MelodyModel::maxNotes));
    line.userNotes.reserve (static_cast<size_t> (MelodyModel::maxUserNotes));

    const juce::ScopedLock sl (model.lock);
    line.bpm = model.bpm;
    line.bars = model.bars;
    line.scaleTransposition = model.scaleTransposition;
    line.mode = model.mode;
    line.melodyName = model.melodyName;
    line.id = model.id;
    line.octaveOffset = model.octaveOffset;
    // Only the first numNotes entries of the table are in use. The clamp keeps the end iterator
    // inside the table: a count of -1 copies nothing, and one above maxNotes copies maxNotes
    // entries.
    line.notes.assign (model.notes.begin(), model.notes.begin() + juce::jlimit (0, MelodyModel::maxNotes, model.numNotes));
    line.userNotes.assign (model.userNotes.begin(), model.userNotes.end());
    return line;
}

std::unique_ptr<juce::XmlElement> PluginStateCodec::createBassLine (const StoredBassLine& line)
{
    auto bassLine = std::make_unique<juce::XmlElement> (currentMidiBufferType);
    setIfPresent (*bassLine, bpmProperty, line.bpm);
    setIfPresent (*bassLine, barsProperty, line.bars);
    setIfPresent (*bassLine, scaleTranspositionProperty, line.scaleTransposition);
    setIfPresent (*bassLine, modeProperty, line.mode);
    setIfPresent (*bassLine, melodyNameProperty, line.melodyName);
    setIfPresent (*bassLine, idProperty, line.id);
    setIfPresent (*bassLine, octaveOffsetProperty, line.octaveOffset);
    bassLine->addChildElement (makeNoteList (currentNotesType, line.notes).release());
    bassLine->addChildElement (makeNoteList (userNotesType, line.userNotes).release());
    return bassLine;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> PluginStateCodec::read (const void* data, int sizeInBytes)
{
    // The checks of juce::AudioProcessor::getXmlFromBinary, whose own decoding and
    // parsing cannot be trusted with outside bytes.
    if (data == nullptr || sizeInBytes <= headerSize)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);

    if (readLittleEndian (bytes) != xmlBlobMagic)
        return nullptr;

    // The size check above guarantees that both header fields are present. Read as signed, a
    // length of 0xFFFFFFFF becomes -1 and is refused below.
    const auto storedLength = static_cast<juce::int32> (readLittleEndian (bytes + 4));

    if (storedLength <= 0)
        return nullptr;

    // The stored length may claim more than was delivered, so the smaller one counts: a blob of
    // 108 bytes has 100 after the header, and a stored length of 200 is cut to 100. With a stored
    // length of 60, the 40 bytes behind the text are ignored.
    const auto textLength = juce::jmin (sizeInBytes - headerSize, storedLength);
    auto document = SafeXml::parse (bytes + headerSize, static_cast<size_t> (textLength));

    if (document == nullptr || ! document->hasTagName (PropertyNames::pluginState))
        return nullptr;

    return document;
}

juce::ValueTree PluginStateCodec::readSettings (const juce::XmlElement& pluginState)
{
    if (const auto* settings = pluginState.getChildByName (PropertyNames::uiState))
        return juce::ValueTree::fromXml (*settings);

    return {};
}

void PluginStateCodec::restoreBassLine (const juce::XmlElement& pluginState, MelodyModel& model)
{
    if (const auto* bassLine = pluginState.getChildByName (currentMidiBufferType))
        putBassLine (readBassLine (*bassLine), model);
}

// Works on the document alone and needs no lock; the model is first touched in putBassLine.
PluginStateCodec::StoredBassLine PluginStateCodec::readBassLine (const juce::XmlElement& stored)
{
    StoredBassLine line;
    line.bpm = numberIfPresent (stored, bpmProperty, ValueReading::toDouble);
    line.bars = numberIfPresent (stored, barsProperty, ValueReading::toInt);
    line.scaleTransposition = numberIfPresent (stored, scaleTranspositionProperty, ValueReading::toInt);
    line.mode = numberIfPresent (stored, modeProperty, ValueReading::toInt);
    line.melodyName = textIfPresent (stored, melodyNameProperty);
    line.id = textIfPresent (stored, idProperty);
    line.octaveOffset = numberIfPresent (stored, octaveOffsetProperty, ValueReading::toInt);
    line.notes = readNoteList (stored, currentNotesType, MelodyModel::maxNotes);
    line.userNotes = readNoteList (stored, userNotesType, MelodyModel::maxUserNotes);
    return line;
}

// Takes the line by value so that the user notes can be moved out at the end. Clearing has to come
// first, as it would otherwise remove the notes just put in.
void PluginStateCodec::putBassLine (StoredBassLine line, MelodyModel& model)
{
    // The transaction keeps the audio thread on the old line until the whole new
    // one is in place; it then waits only for the swap of the played copy.
    model.beginTransaction();
    model.clear();
    putFields (line, model);

    // After the clear, an empty list leaves nothing to replace.
    if (! line.notes.empty())
        model.replaceNotes (line.notes);

    model.endTransaction();

    // No user-input note is part of the line the audio thread plays.
    model.setUserNotes (std::move (line.userNotes));
}

// Expects the cleared model and open transaction that putBassLine provides. A field without a
// stored value isn't set, so it stays as the clear left it.
void PluginStateCodec::putFields (const StoredBassLine& line, MelodyModel& model)
{
    if (line.bpm)
        model.setBpm (*line.bpm);

    if (line.bars)
        model.setBars (*line.bars);

    if (line.scaleTransposition)
        model.setScaleTransposition (*line.scaleTransposition);

    // The notes were cleared, so there is nothing to convert; and converting would close
    // the restore's transaction and record every note after it as an undo step of its own.
    if (line.mode)
        model.setModeKeepingNotes (*line.mode);

    if (line.melodyName)
        model.setMelodyName (*line.melodyName);

    if (line.id)
        model.setId (*line.id);

    if (line.octaveOffset)
        model.setOctaveOffset (*line.octaveOffset);
}
