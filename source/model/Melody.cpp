#include "model/Melody.h"

#include "model/StoredNote.h"
#include "model/ValueReading.h"

namespace
{
const juce::Identifier melodyType { "Melody" };
const juce::Identifier notesType { "Notes" };
const juce::Identifier noteType { "Note" };

const juce::Identifier nameProperty { "name" };
const juce::Identifier bpmProperty { "bpm" };
const juce::Identifier barsProperty { "bars" };
const juce::Identifier creationTimeProperty { "creationTime" };
const juce::Identifier scaleTranspositionProperty { "scaleTransposition" };
const juce::Identifier modeProperty { "mode" };
const juce::Identifier numberProperty { "number" };
} // namespace

Melody::Melody() : creationTime (juce::Time::currentTimeMillis()) {}

juce::ValueTree Melody::toValueTree() const
{
    juce::ValueTree tree (melodyType);
    tree.setProperty (nameProperty, name, nullptr);
    tree.setProperty (bpmProperty, bpm, nullptr);
    tree.setProperty (barsProperty, bars, nullptr);
    tree.setProperty (creationTimeProperty, creationTime, nullptr);
    tree.setProperty (scaleTranspositionProperty, scaleTransposition, nullptr);
    tree.setProperty (modeProperty, mode, nullptr);

    juce::ValueTree notesTree (notesType);

    for (const auto& note : notes)
    {
        juce::ValueTree noteTree (noteType);
        noteTree.setProperty (StoredNote::pos, note.pos, nullptr);
        noteTree.setProperty (StoredNote::len, note.len, nullptr);
        noteTree.setProperty (numberProperty, static_cast<int> (note.number), nullptr);
        noteTree.setProperty (StoredNote::velocity, static_cast<int> (note.velocity), nullptr);
        notesTree.appendChild (noteTree, nullptr);
    }

    tree.appendChild (notesTree, nullptr);
    return tree;
}

Melody Melody::fromValueTree (const juce::ValueTree& tree)
{
    Melody melody;
    melody.name = tree[nameProperty].toString();
    melody.bpm = ValueReading::toDouble (tree[bpmProperty]);
    melody.bars = ValueReading::toInt (tree[barsProperty]);
    melody.creationTime = ValueReading::toInt64 (tree[creationTimeProperty]);
    melody.scaleTransposition = tree.hasProperty (scaleTranspositionProperty) ? ValueReading::toInt (tree[scaleTranspositionProperty]) : 7;
    melody.mode = tree.hasProperty (modeProperty) ? ValueReading::toInt (tree[modeProperty]) : Mode::minor;

    const auto notesTree = tree.getChildWithName (notesType);

    melody.notes.ensureStorageAllocated (notesTree.getNumChildren());

    for (const auto& child : notesTree)
        melody.notes.add (StoredNote::read (child, numberProperty));

    return melody;
}
