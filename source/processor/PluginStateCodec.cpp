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

juce::ValueTree makeNoteTree (const Note& note)
{
    juce::ValueTree tree (noteType);
    tree.setProperty (posProperty, note.pos, nullptr);
    tree.setProperty (lenProperty, note.len, nullptr);
    tree.setProperty (noteNumberProperty, static_cast<int> (note.number), nullptr);
    tree.setProperty (velocityProperty, static_cast<int> (note.velocity), nullptr);
    return tree;
}

Note readNote (const juce::ValueTree& tree)
{
    Note note;
    note.pos = ValueReading::toDouble (tree[posProperty]);
    note.len = ValueReading::toDouble (tree[lenProperty]);
    note.number = ValueReading::toInt (tree[noteNumberProperty]);
    note.velocity = static_cast<std::uint8_t> (ValueReading::toInt (tree[velocityProperty]) & 0xff);
    return note;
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
    juce::ValueTree state (PropertyNames::pluginState);
    state.appendChild (uiState.createCopy(), nullptr);
    state.appendChild (createBassLineTree (model), nullptr);

    if (const auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destData);
}

juce::ValueTree PluginStateCodec::createBassLineTree (MelodyModel& model)
{
    // One consistent picture of the line, even while the audio thread follows the host's tempo.
    const juce::ScopedLock sl (model.lock);

    juce::ValueTree bassLine (currentMidiBufferType);
    bassLine.setProperty (bpmProperty, model.getBpm(), nullptr);
    bassLine.setProperty (barsProperty, model.bars, nullptr);
    bassLine.setProperty (scaleTranspositionProperty, model.getScaleTransposition(), nullptr);
    bassLine.setProperty (modeProperty, model.mode, nullptr);
    bassLine.setProperty (melodyNameProperty, model.getMelodyName(), nullptr);
    bassLine.setProperty (idProperty, model.getId(), nullptr);
    bassLine.setProperty (octaveOffsetProperty, model.getOctaveOffset(), nullptr);

    juce::ValueTree currentNotes (currentNotesType);

    for (int i = 0; i < model.numNotes; ++i)
        currentNotes.appendChild (makeNoteTree (*model.getNote (i)), nullptr);

    juce::ValueTree userNotes (userNotesType);

    for (const auto& note : model.userNotes)
        userNotes.appendChild (makeNoteTree (note), nullptr);

    bassLine.appendChild (currentNotes, nullptr);
    bassLine.appendChild (userNotes, nullptr);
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
    const auto* element = pluginState.getChildByName (currentMidiBufferType);

    if (element == nullptr)
        return;

    const auto stored = juce::ValueTree::fromXml (*element);

    // The audio thread never plays a half-restored line.
    const juce::ScopedLock sl (model.lock);

    model.beginTransaction();
    model.clear();
    restoreFields (stored, model);

    for (const auto& child : stored.getChildWithName (currentNotesType))
    {
        if (model.numNotes >= MelodyModel::maxNotes)
            break;

        model.addNote (readNote (child));
    }

    model.clearUserNotes();

    for (const auto& child : stored.getChildWithName (userNotesType))
        model.userNotes.push_back (readNote (child));

    model.endTransaction();
}

void PluginStateCodec::restoreFields (const juce::ValueTree& stored, MelodyModel& model)
{
    if (stored.hasProperty (bpmProperty))
        model.setBpm (ValueReading::toDouble (stored[bpmProperty]));

    if (stored.hasProperty (barsProperty))
        model.setBars (ValueReading::toInt (stored[barsProperty]));

    if (stored.hasProperty (scaleTranspositionProperty))
        model.setScaleTransposition (ValueReading::toInt (stored[scaleTranspositionProperty]));

    // The notes were cleared, so there is nothing to convert; and converting would close
    // the restore's transaction and record every note after it as an undo step of its own.
    if (stored.hasProperty (modeProperty))
        model.setModeKeepingNotes (ValueReading::toInt (stored[modeProperty]));

    if (stored.hasProperty (melodyNameProperty))
        model.setMelodyName (stored[melodyNameProperty].toString());

    if (stored.hasProperty (idProperty))
        model.setId (stored[idProperty].toString());

    if (stored.hasProperty (octaveOffsetProperty))
        model.setOctaveOffset (ValueReading::toInt (stored[octaveOffsetProperty]));
}
