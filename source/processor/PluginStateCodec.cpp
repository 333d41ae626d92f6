#include "processor/PluginStateCodec.h"

#include "model/SafeXml.h"
#include "model/ValueReading.h"
#include "processor/PropertyNames.h"

#include <cstdint>
#include <cstring>

namespace
{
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
const juce::Identifier posProperty { "pos" };
const juce::Identifier lenProperty { "len" };
const juce::Identifier noteNumberProperty { "noteNumber" };
const juce::Identifier velocityProperty { "velocity" };

// "VC2!" read as a little-endian number, as JUCE's wrapping writes it.
constexpr juce::uint32 xmlBlobMagic = 0x21324356;
constexpr int headerSize = 8;

/** A number in the form juce::var writes it (a whole double with one decimal place). */
void setNumber (juce::XmlElement& element, const juce::Identifier& name, const juce::var& value)
{
    element.setAttribute (name, value.toString());
}

std::unique_ptr<juce::XmlElement> makeNoteElement (const Note& note)
{
    auto element = std::make_unique<juce::XmlElement> (noteType);
    setNumber (*element, posProperty, note.pos);
    setNumber (*element, lenProperty, note.len);
    setNumber (*element, noteNumberProperty, static_cast<int> (note.number));
    setNumber (*element, velocityProperty, static_cast<int> (note.velocity));
    return element;
}

/** Builds from the back: prepending costs nothing, appending walks the whole list. */
template <typename NoteAt>
std::unique_ptr<juce::XmlElement> makeNoteList (const juce::Identifier& type, int numNotes, NoteAt noteAt)
{
    auto list = std::make_unique<juce::XmlElement> (type);

    for (int i = numNotes; --i >= 0;)
        list->prependChildElement (makeNoteElement (noteAt (i)).release());

    return list;
}

bool has (const juce::XmlElement& element, const juce::Identifier& name)
{
    return element.hasAttribute (name.toString());
}

juce::var attribute (const juce::XmlElement& element, const juce::Identifier& name)
{
    return element.getStringAttribute (name);
}

Note readNote (const juce::XmlElement& element)
{
    Note note;
    note.pos = ValueReading::toDouble (attribute (element, posProperty));
    note.len = ValueReading::toDouble (attribute (element, lenProperty));
    note.number = ValueReading::toInt (attribute (element, noteNumberProperty));
    note.velocity = static_cast<std::uint8_t> (ValueReading::toInt (attribute (element, velocityProperty)) & 0xff);
    return note;
}

/** Every child element of the first element of that name counts as a note, whatever its own name. */
template <typename Use>
void forEachStoredNote (const juce::XmlElement& bassLine, const juce::Identifier& listName, Use use)
{
    if (const auto* list = bassLine.getChildByName (listName))
        for (const auto* child : list->getChildIterator())
            if (! child->isTextElement() && ! use (readNote (*child)))
                return;
}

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
    auto settings = uiState.createXml();

    if (settings == nullptr)
        return;

    juce::XmlElement state (PropertyNames::pluginState);
    state.addChildElement (settings.release());
    state.addChildElement (createBassLine (model).release());
    juce::AudioProcessor::copyXmlToBinary (state, destData);
}

std::unique_ptr<juce::XmlElement> PluginStateCodec::createBassLine (MelodyModel& model)
{
    // One consistent picture of the line, even while the audio thread follows the host's tempo.
    const juce::ScopedLock sl (model.lock);

    auto bassLine = std::make_unique<juce::XmlElement> (currentMidiBufferType);
    setNumber (*bassLine, bpmProperty, model.getBpm());
    setNumber (*bassLine, barsProperty, model.bars);
    setNumber (*bassLine, scaleTranspositionProperty, model.getScaleTransposition());
    setNumber (*bassLine, modeProperty, model.mode);
    bassLine->setAttribute (melodyNameProperty, model.getMelodyName());
    bassLine->setAttribute (idProperty, model.getId());
    setNumber (*bassLine, octaveOffsetProperty, model.getOctaveOffset());

    bassLine->addChildElement (makeNoteList (currentNotesType, model.numNotes, [&model] (int i)
                                             { return model.notes[static_cast<size_t> (i)]; })
                                   .release());
    bassLine->addChildElement (makeNoteList (userNotesType, static_cast<int> (model.userNotes.size()), [&model] (int i)
                                             { return model.userNotes[static_cast<size_t> (i)]; })
                                   .release());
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

    const auto storedLength = static_cast<juce::int32> (readLittleEndian (bytes + 4));

    if (storedLength <= 0)
        return nullptr;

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
    const auto* bassLine = pluginState.getChildByName (currentMidiBufferType);

    if (bassLine == nullptr)
        return;

    // The audio thread never plays a half-restored line.
    const juce::ScopedLock sl (model.lock);

    model.beginTransaction();
    model.clear();
    restoreFields (*bassLine, model);

    forEachStoredNote (*bassLine, currentNotesType, [&model] (const Note& note)
                       {
        model.addNote (note);
        return model.numNotes < MelodyModel::maxNotes; });

    model.clearUserNotes();

    forEachStoredNote (*bassLine, userNotesType, [&model] (const Note& note)
                       {
        model.userNotes.push_back (note);
        return true; });

    model.endTransaction();
}

void PluginStateCodec::restoreFields (const juce::XmlElement& stored, MelodyModel& model)
{
    if (has (stored, bpmProperty))
        model.setBpm (ValueReading::toDouble (attribute (stored, bpmProperty)));

    if (has (stored, barsProperty))
        model.setBars (ValueReading::toInt (attribute (stored, barsProperty)));

    if (has (stored, scaleTranspositionProperty))
        model.setScaleTransposition (ValueReading::toInt (attribute (stored, scaleTranspositionProperty)));

    // The notes were cleared, so there is nothing to convert; and converting would close
    // the restore's transaction and record every note after it as an undo step of its own.
    if (has (stored, modeProperty))
        model.setModeKeepingNotes (ValueReading::toInt (attribute (stored, modeProperty)));

    if (has (stored, melodyNameProperty))
        model.setMelodyName (stored.getStringAttribute (melodyNameProperty));

    if (has (stored, idProperty))
        model.setId (stored.getStringAttribute (idProperty));

    if (has (stored, octaveOffsetProperty))
        model.setOctaveOffset (ValueReading::toInt (attribute (stored, octaveOffsetProperty)));
}
