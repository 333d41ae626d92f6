// Arbitrary bytes as a stored plug-in state, restored into one processor that lives
// across inputs: nothing may crash, every restored number is finite, and the state
// it then saves restores and saves again to the same bytes.

#include "processor/Processor.h"
#include "support/TemporaryHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdlib>

namespace
{
struct Rig
{
    juce::ScopedJuceInitialiser_GUI juce;
    // The processor reads the library while it is constructed: never the user's.
    TemporaryHome home;
    Processor processor;
};

Rig& rig()
{
    static Rig instance;
    return instance;
}

bool allFinite (MelodyModel& model)
{
    const juce::ScopedLock sl (model.lock);

    if (! std::isfinite (model.bpm))
        return false;

    for (int i = 0; i < model.numNotes; ++i)
        if (! std::isfinite (model.notes[static_cast<size_t> (i)].pos) || ! std::isfinite (model.notes[static_cast<size_t> (i)].len))
            return false;

    for (const auto& note : model.userNotes)
        if (! std::isfinite (note.pos) || ! std::isfinite (note.len))
            return false;

    return true;
}

juce::MemoryBlock save (Processor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& processor = rig().processor;

    processor.setStateInformation (data, static_cast<int> (juce::jmin (size, static_cast<size_t> (1) << 30)));

    if (! allFinite (processor.melodyModel))
        std::abort();

    const auto first = save (processor);
    processor.setStateInformation (first.getData(), static_cast<int> (first.getSize()));

    if (save (processor) != first)
        std::abort();

    return 0;
}
